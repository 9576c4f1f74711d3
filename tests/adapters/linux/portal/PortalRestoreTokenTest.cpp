// The restore token, against a stand-in of a newer portal (version 2): the
// real frontend of this machine is version 1 and cannot keep a grant.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <fstream>
#include <thread>

#include "EventLoop.h"
#include "OneLanguage.h"
#include "PortalFixture.h"
#include "UnfitFiles.h"

namespace fw::portal::test {
namespace {

std::string contentOf(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned modeOf(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 ? (s.st_mode & 0777) : 0;
}

struct PortalRestoreTokenTest : PortalFixture {
  std::string tokenPath;
  void SetUp() override {
    ASSERT_TRUE(portal.start(fw::test::PortalServer::Kind::NewerFrontend)) << portal.error();
    tokenPath = portal.folder() + "/portal-token";
    open(tokenPath);
  }
};

TEST_F(PortalRestoreTokenTest, TheGrantIsAskedToPersistAndItsTokenKeptForTheUserAlone) {
  ASSERT_TRUE(granted());
  EXPECT_EQ(portal.calls(), (Lines{"CreateSession", "SelectDevices persist_mode=2 types=3", "Start 0"}));
  EXPECT_EQ(contentOf(tokenPath), "token-1\n");
  EXPECT_EQ(modeOf(tokenPath), 0600u);
  EXPECT_NE(report.lines.at(0).find("(Version 2)"), std::string::npos) << report.lines[0];
  down(0x41);
  up(0x41);
  EXPECT_EQ(notified(2), (Lines{key(30, true), key(30, false)}));
}

TEST_F(PortalRestoreTokenTest, TheNextStartGivesTheTokenBackAndKeepsTheNewOne) {
  ASSERT_TRUE(granted());
  close();
  open(tokenPath);
  ASSERT_TRUE(granted());
  EXPECT_EQ(portal.callsOf("SelectDevices"),
            (Lines{"SelectDevices persist_mode=2 types=3", "SelectDevices persist_mode=2 restore_token=token-1 types=3"}));
  EXPECT_EQ(contentOf(tokenPath), "token-2\n");
  EXPECT_EQ(modeOf(tokenPath), 0600u);
}

TEST_F(PortalRestoreTokenTest, ATokenFileThatIsNoTokenIsNotPassedOn) {
  std::ofstream(tokenPath) << "two words\n";
  ASSERT_TRUE(granted());
  EXPECT_EQ(portal.callsOf("SelectDevices"), (Lines{"SelectDevices persist_mode=2 types=3"}));
}

// A token file read at the first key must not stop the program there: a
// FIFO would wait for a writer, /dev/zero would be read without end.
TEST_F(PortalRestoreTokenTest, ATokenFileThatIsADeviceOrAFifoIsNoTokenAndTheGrantStillComes) {
  using fw::test::Unfit;
  for (const Unfit kind : {Unfit::LinkToZero, Unfit::Fifo}) {
    close();
    std::string error;
    ASSERT_TRUE(fw::test::makeUnfit(kind, tokenPath, 4098, error)) << error;
    open(tokenPath);
    std::atomic<bool> done{false}, rescued{false};
    std::thread watchdog([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      while (!done) {
        rescued = true;
        const int writer = ::open(tokenPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    const bool grant = granted();
    done = true;
    watchdog.join();
    EXPECT_FALSE(rescued) << "the read waited on the FIFO";
    EXPECT_TRUE(grant);
    EXPECT_EQ(portal.callsOf("SelectDevices").back(), "SelectDevices persist_mode=2 types=3");
  }
}

TEST_F(PortalRestoreTokenTest, ATokenThatCannotBeKeptIsALogLineAndKeysStillGoOut) {
  close();
  open(portal.folder() + "/missing/portal-token");
  ASSERT_TRUE(granted());
  const Lines failed = report.of("failed");
  EXPECT_EQ(failed, (Lines{"failed Portal: der Schl\xFCssel f\xFCr die n\xE4" "chste Freigabe l\xE4sst sich nicht "
                           "schreiben: " + portal.folder() + "/missing/portal-token (Systemmeldung: \"" +
                           std::strerror(ENOENT) + "\")"}));
  for (const std::string& line : failed)
    EXPECT_EQ(one_language::englishWordsIn(line.substr(std::string("failed Portal: ").size())), Lines{}) << line;
  down(0x41);
  EXPECT_EQ(notified(1), (Lines{key(30, true)}));
}

TEST(PortalRestoreTokenRealFrontendTest, DebiansFrontendCannotPersistSoNoneIsAskedOrKept) {
  fw::test::PortalServer portal;
  ASSERT_TRUE(portal.start()) << portal.error();
  fw::test::ReportLog report;
  const std::string tokenPath = portal.folder() + "/portal-token";
  auto session = PortalSession::open(report, tokenPath);
  ASSERT_TRUE(fw::test::spinUntil([&] { return session->ready(); }, 5000));
  EXPECT_EQ(portal.callsOf("SelectDevices"), (Lines{"SelectDevices types=3"}));
  EXPECT_FALSE(std::ifstream(tokenPath).good());
}

}  // namespace
}  // namespace fw::portal::test
