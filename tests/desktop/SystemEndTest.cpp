// The end the system asks for (SIGTERM, as a session's end or a service
// manager sends it) always ends the program: while linked, with a phone key
// held, with a phone that no longer answers, with a box open, with a
// program folder it cannot write.
#include <X11/keysym.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "ChildProcess.h"
#include "DesktopRun.h"

namespace fw::e2e {
namespace {

using Lines = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

struct SystemEnd : DesktopRun {
  // config.ini with the disconnect at close switched off: the user's close
  // is refused while linked, the system's end is not.
  // With `noDiscon` a failed handshake leaves the port open.
  void withoutAutoTrenn(const std::string& port, bool noDiscon = false) const {
    const Lines lines = {"autostartfalse", port, "autoconnecttrue", "autolastkmtrue", "stopsound2000", "stopsplash2000",
                         noDiscon ? "nodiscontrue" : "nodisconfalse", "autotrennfalse", "noshfalse", "e2e"};
    std::string config;
    for (const auto& line : lines) config += line + "\r\n";
    writeText(folder + "/config.ini", config);
  }
  // SIGTERM; the exit status and how long the end took.
  std::pair<int, Clock::duration> terminate() {
    const auto sent = Clock::now();
    const int status = closeProgram();
    return {status, Clock::now() - sent};
  }
};

TEST_F(SystemEnd, WhileLinkedItDisconnectsLetsGoOfTheHeldKeyAndWritesItsFiles) {
  withoutAutoTrenn(phonePath());
  startPhone();
  const std::string loaded = readFile(keyMapPath());
  ASSERT_TRUE(startLinked());
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  phoneKeys("press 1\n", 1);
  ASSERT_EQ(observer.take(3), (Lines{press(shift), press(a), release(shift)}));
  // Written anew at the end: gone, it must come back.
  std::filesystem::remove(folder + "/config.ini");

  const auto [status, took] = terminate();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(observer.take(1), (Lines{release(a)}));
  EXPECT_EQ(logCount("Bitte trennen sie zuerst die Verbindung!"), 0);
  EXPECT_EQ(logCount("sende keysender00000..."), 1);
  EXPECT_EQ(logCount("comport getrennt"), 1);
  EXPECT_NE(readFile(folder + "/config.ini").find(phonePath() + "\r\n"), std::string::npos);
  EXPECT_EQ(readFile(keyMapPath()), loaded);
  EXPECT_LT(took, std::chrono::seconds(5));
}

// Log lines go to standard error after the key is out: an end that comes
// as soon as the keys are out still finds every line written, in order.
TEST_F(SystemEnd, EveryLogLineReachesStandardErrorInOrderThoughTheEndComesAtOnce) {
  withoutAutoTrenn(phonePath());
  startPhone();
  ASSERT_TRUE(startLinked());
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  const int before = logCount("aw-fertig");
  phone->input("tap 1\ntap 1\ntap 1\n");
  const Lines tap{press(shift), press(a), release(shift), release(a)};
  ASSERT_EQ(observer.take(12), (Lines{tap[0], tap[1], tap[2], tap[3], tap[0], tap[1], tap[2], tap[3], tap[0], tap[1],
                                      tap[2], tap[3]}));
  ASSERT_EQ(terminate().first, 0);

  // The key lines' entries, each evaluation after the line it evaluates,
  // and the end's entries after all of them.
  std::vector<std::string> seen;
  std::istringstream log(readFile(folder + "/fernwink.log"));
  for (std::string line; std::getline(log, line);) {
    for (const char* entry : {"fernwink: auswertung:", "fernwink: aw-fertig", "fernwink: sende keysender00000...",
                              "fernwink: comport getrennt"})
      if (line.rfind(entry, 0) == 0) seen.push_back(entry + 10);
  }
  Lines expected;
  for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {"auswertung:", "aw-fertig"});
  expected.push_back("sende keysender00000...");
  expected.push_back("comport getrennt");
  ASSERT_GE(seen.size(), static_cast<std::size_t>(before));
  EXPECT_EQ(Lines(seen.end() - static_cast<std::ptrdiff_t>(std::min(seen.size(), expected.size())), seen.end()),
            expected);
  EXPECT_EQ(logCount("aw-fertig"), before + 6);
}

// A phone stopped in its tracks never answers the disable: the end comes
// all the same, within a few seconds.
TEST_F(SystemEnd, APhoneThatDoesNotAnswerTheDisconnectHoldsTheEndForAFewSecondsOnly) {
  withoutAutoTrenn(phonePath());
  startPhone();
  ASSERT_TRUE(startLinked());
  const unsigned a = keycodeOf(XK_a);
  phoneKeys("press 1\n", 1);
  ASSERT_EQ(observer.take(3).size(), 3u);
  ASSERT_EQ(kill(phone->pid(), SIGSTOP), 0);

  const auto [status, took] = terminate();
  kill(phone->pid(), SIGCONT);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(observer.take(1), (Lines{release(a)}));
  EXPECT_EQ(logCount("Keine Antwort vom Handy"), 1);
  EXPECT_GE(took, std::chrono::seconds(2));
  EXPECT_LT(took, std::chrono::seconds(5));
}

// A phone that refuses both enable commands, with the port kept open: the
// automatic connect's box is open and waits for its OK, which never comes,
// while the port is open, where the user's close would be refused.
TEST_F(SystemEnd, ABoxOpenWhileThePortIsOpenIsClosedAndTheEndGoesAhead) {
  withoutAutoTrenn(phonePath(), true);
  phone = std::make_unique<phonesim::test::PhoneSim>(
      std::vector<std::string>{"--mode", "error", "--stay", "--link", phonePath()});
  for (int i = 0; i < 100 && !std::filesystem::exists(phonePath()); ++i) usleep(20 * 1000);
  startOnX();
  ASSERT_GT(program, 0);
  ASSERT_TRUE(waitForLog("comport wird NICHT geschlossen wegen einstellungen"));
  usleep(300 * 1000);
  std::filesystem::remove(folder + "/config.ini");

  const auto [status, took] = terminate();
  EXPECT_EQ(status, 0);
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(logCount("sende keysender00000..."), 1);
  EXPECT_NE(readFile(folder + "/config.ini").find("autotrennfalse\r\n"), std::string::npos);
}

// Run as a user who may not write the program's folder (the tests run as
// root, whom no file mode stops).
TEST_F(SystemEnd, AProgramFolderThatCannotBeWrittenIsToldAndTheEndGoesAhead) {
  constexpr uid_t kNobody = 65534;
  withoutAutoTrenn(folder + "/no-phone");
  const std::string config = readFile(folder + "/config.ini");
  const std::string keyMap = readFile(keyMapPath());
  const std::string runtime = folder + "/runtime";
  std::filesystem::create_directory(runtime);
  ASSERT_EQ(chown(runtime.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  const std::string authority = folder + "/xauthority";
  std::filesystem::copy_file(std::getenv("XAUTHORITY"), authority);
  ASSERT_EQ(chmod(authority.c_str(), 0644), 0);

  const int log = open((folder + "/fernwink.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  program = test::spawn({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env",
                         "FERNWINK_HOME=" + folder, "XAUTHORITY=" + authority, "XDG_RUNTIME_DIR=" + runtime,
                         "HOME=" + runtime, "QT_QPA_PLATFORM=xcb", FERNWINK_PROGRAM},
                        test::Streams{-1, -1, log});
  close(log);
  ASSERT_GT(program, 0);
  ASSERT_TRUE(waitForLog("program folder " + folder));
  ASSERT_TRUE(waitForShownWindow());
  // Told at the start, in a box that is open when the end comes.
  EXPECT_TRUE(waitForLog("Programmordner nicht beschreibbar: " + folder +
                         ": kein Schreibzugriff (Systemmeldung: \"Permission denied\")"));
  usleep(500 * 1000);

  const auto [status, took] = terminate();
  EXPECT_EQ(status, 0);
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_EQ(logCount("Beim Beenden nicht gespeichert: Cannot create file \"" + folder + "/config.ini\""), 1);
  EXPECT_EQ(logCount("Beim Beenden nicht gespeichert: Cannot create file \"" + keyMapPath() + "\""), 1);
  EXPECT_EQ(readFile(folder + "/config.ini"), config);
  EXPECT_EQ(readFile(keyMapPath()), keyMap);
}

}  // namespace
}  // namespace fw::e2e
