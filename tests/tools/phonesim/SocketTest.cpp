// The phone on a Unix socket: the same phone as on a pseudo-terminal, one
// connection at a time, each ended by the program and followed by the next.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

namespace fs = std::filesystem;
const std::string kOk = "\r\nOK\r\n";

struct SocketFolder {
  SocketFolder() { fs::create_directories(dir); }
  ~SocketFolder() { fs::remove_all(dir); }
  fs::path dir = fs::temp_directory_path() / ("fernwink-phonesim-socket-" + std::to_string(getpid()));
  std::string path = (dir / "phone.sock").string();
};

TEST(PhoneSimSocket, NamesItsSocketAndAnswersEachConnectionAfresh) {
  SocketFolder folder;
  PhoneSim sim({"--socket", folder.path});
  ASSERT_EQ(sim.socket(), folder.path);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Device link(folder.path);
    ASSERT_TRUE(link.isOpen());
    EXPECT_EQ(link.ask("AT+CMER=3,2,0,0,0\r", kOk), kOk);
  }
  EXPECT_TRUE(sim.running()) << "the phone waits for the next connection";
  EXPECT_EQ(sim.terminate(), 0);
  EXPECT_FALSE(fs::exists(folder.path)) << "the socket goes with the phone";
}

TEST(PhoneSimSocket, SendsKeysOnceReportingIsOn) {
  SocketFolder folder;
  PhoneSim sim({"--socket", folder.path});
  ASSERT_EQ(sim.socket(), folder.path);
  Device link(folder.path);
  ASSERT_EQ(link.ask("AT+CMER=3,2,0,0,0\r", kOk), kOk);
  sim.input("tap 5\n");
  EXPECT_EQ(link.read(26), "+CKEV: 5,1\r\n+CKEV: 5,0\r\n");
}

TEST(PhoneSimSocket, ReplacesAStaleSocketAndRefusesALinkBeside) {
  SocketFolder folder;
  {
    PhoneSim first({"--socket", folder.path});
    ASSERT_EQ(first.socket(), folder.path);
    ::kill(first.pid(), SIGKILL);  // no chance to remove its socket
    first.finish();
  }
  ASSERT_TRUE(fs::exists(folder.path));
  PhoneSim second({"--socket", folder.path});
  EXPECT_EQ(second.socket(), folder.path);
  PhoneSim both({"--socket", folder.path, "--link", (folder.dir / "link").string()});
  EXPECT_EQ(both.finish(), 2);
  EXPECT_NE(both.err().find("--link"), std::string::npos) << both.err();
}

}  // namespace
}  // namespace fw::phonesim::test
