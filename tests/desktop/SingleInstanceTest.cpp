// One Fernwink for a program folder: a second start shows the window of the
// one that runs and ends, and leaves the folder's files to it, so that what
// the first one saves is not written over when the second one ends.
#include "ChildProcess.h"
#include "DesktopRun.h"

// After the test framework, whose names Xlib's macros would take.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fw::e2e {
namespace {

struct SingleInstance : DesktopRun {
  pid_t tray = -1;
  Display* x = nullptr;

  void TearDown() override {
    if (tray > 0) {
      kill(tray, SIGTERM);
      test::waitFor(tray);
    }
    if (x) XCloseDisplay(x);
    DesktopRun::TearDown();
  }

  // trayer takes the tray of screen 0, so that the start from autostart
  // ("am") hides the window in the tray rather than on the taskbar.
  bool startTray() {
    tray = test::spawn({"trayer", "--edge", "bottom", "--widthtype", "pixel", "--width", "200"});
    x = XOpenDisplay(nullptr);
    const Atom selection = XInternAtom(x, "_NET_SYSTEM_TRAY_S0", False);
    for (int i = 0; i < 500; ++i) {
      if (XGetSelectionOwner(x, selection) != None) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // The main window by its title, shown or not.
  Window findWindow() const {
    return std::strtoul(test::outputOf({"xdotool", "search", "--name", "^Fernwink - lastkm.kmap$"}).c_str(),
                        nullptr, 10);
  }
  bool becomesViewable(Window window, bool viewable) const {
    for (int i = 0; i < 500; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(x, window, &attributes) && (attributes.map_state == IsViewable) == viewable)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  pid_t start(const std::vector<std::string>& args, const std::string& log) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return startProgram(args, log);
  }

  // No connect at start: the first instance waits for nothing.
  void writeConfig() const {
    std::ofstream(folder + "/config.ini", std::ios::binary)
        << "autostartfalse\r\n" << phonePath() << "\r\nautoconnectfalse\r\nautolastkmtrue\r\nstopsound2000\r\n"
        << "stopsplash2000\r\nnodisconfalse\r\nautotrenntrue\r\nnoshfalse\r\ne2e\r\n";
  }

  // The first start, from autostart, in the tray: a later start's raise
  // shows its window.
  Window startInTray(const std::vector<std::string>& before = {}) {
    if (!startTray()) return 0;
    program = before.empty() ? start({"am"}, "fernwink.log") : spawnWith(before, {"am"}, "fernwink.log");
    if (!waitForLog("program folder")) return 0;
    Window window = 0;
    for (int i = 0; i < 500 && !window; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
      window = findWindow();
    return window && becomesViewable(window, false) ? window : 0;
  }

  // The program run through `before` (a change of user, an environment).
  pid_t spawnWith(const std::vector<std::string>& before, const std::vector<std::string>& args,
                  const std::string& log) const {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("FERNWINK_HOME", folder.c_str(), 1);
    const int fd = open((folder + "/" + log).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<std::string> argv = before;
    argv.push_back(FERNWINK_PROGRAM);
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = test::spawn(argv, test::Streams{-1, -1, fd});
    close(fd);
    return pid;
  }

  // A later start ends at once, leaving the folder's files alone, and the
  // first one's window is shown.
  void expectHandedOver(pid_t second, Window window, const std::string& log) {
    const std::string config = readFile(folder + "/config.ini"), keyMap = readFile(keyMapPath());
    EXPECT_EQ(test::waitFor(second, 10000), 0);
    const std::string said = readFile(folder + "/" + log);
    EXPECT_NE(said.find("fernwink: l\xC3\xA4uft schon f\xC3\xBCr den Ordner " + folder + ": sein Fenster wird gezeigt"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("program folder"), std::string::npos) << "the second start went on: " << said;
    EXPECT_TRUE(becomesViewable(window, true)) << "the first one's window was not shown";
    EXPECT_EQ(kill(program, 0), 0) << "the first one ended";
    EXPECT_EQ(readFile(folder + "/config.ini"), config);
    EXPECT_EQ(readFile(keyMapPath()), keyMap);
  }

  std::string runtimeFolder(const std::string& name, uid_t owner) const {
    const std::string path = folder + "/" + name;
    std::filesystem::create_directory(path);
    EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
    EXPECT_EQ(chmod(path.c_str(), 0700), 0);
    return path;
  }
};

TEST_F(SingleInstance, ASecondStartShowsTheFirstOnesWindowEndsAndLeavesTheFilesAlone) {
  writeConfig();
  ASSERT_TRUE(startTray()) << "trayer did not take the tray";
  program = start({"am"}, "fernwink.log");
  ASSERT_TRUE(waitForLog("program folder"));
  Window window = 0;
  for (int i = 0; i < 500 && !window; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
    window = findWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(becomesViewable(window, false)) << "the start from autostart did not go to the tray";
  const std::string config = readFile(folder + "/config.ini"), keyMap = readFile(keyMapPath());

  const pid_t second = start({}, "second.log");
  EXPECT_EQ(test::waitFor(second, 10000), 0);
  const std::string said = readFile(folder + "/second.log");  // all of it: the second start has ended
  EXPECT_NE(said.find("fernwink: l\u00e4uft schon f\u00fcr den Ordner " + folder + ": sein Fenster wird gezeigt"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("program folder"), std::string::npos) << "the second start went on: " << said;
  EXPECT_TRUE(becomesViewable(window, true)) << "the first one's window was not shown";
  EXPECT_EQ(readFile(folder + "/config.ini"), config);
  EXPECT_EQ(readFile(keyMapPath()), keyMap);

  // The first one goes on as before; after its end, and after the end of
  // one that was killed and could not give its lock back, a start is a
  // first start again.
  EXPECT_EQ(closeProgram(), 0);
  for (const char* log : {"third.log", "fourth.log"}) {
    SCOPED_TRACE(log);
    program = start({}, log);
    EXPECT_TRUE(waitForLog("fernwink: program folder " + folder, 1, 10000, log)) << readFile(folder + "/" + log);
    kill(program, SIGKILL);
    test::waitFor(program);
    program = -1;
  }
}

// The lock is the folder's, not the runtime folder's: a start from another
// session, or with another XDG_RUNTIME_DIR, finds the first one all the
// same, through the socket the lock file names.
TEST_F(SingleInstance, StartsThatSeeDifferentRuntimeFoldersShareOneInstanceForTheFolder) {
  writeConfig();
  const std::string first = runtimeFolder("runtime-first", 0), second = runtimeFolder("runtime-second", 0);
  const Window window = startInTray({"env", "XDG_RUNTIME_DIR=" + first});
  ASSERT_NE(window, 0u) << "the first start did not go to the tray: " << readFile(folder + "/fernwink.log");
  expectHandedOver(spawnWith({"env", "XDG_RUNTIME_DIR=" + second}, {}, "second.log"), window, "second.log");
  EXPECT_EQ(closeProgram(), 0);
}

// As a user who may not write the program folder (the tests run as root,
// whom no file mode stops). A lock file that is there locks all the same;
// without one the runtime folder holds the lock, and the log says so.
TEST_F(SingleInstance, AFolderThatCannotBeWrittenStillHasOneInstance) {
  constexpr uid_t kNobody = 65534;
  const std::string fallback = "Instanzsperre im Programmordner nicht gesetzt: " + folder +
                               "/fernwink.lock (Systemmeldung: \"Permission denied\"); gesperrt wird im Laufzeitordner";
  const struct {
    const char* name;
    bool lockFileThere;
  } cases[] = {{"no lock file", false}, {"a lock file there", true}};
  writeConfig();
  const std::string runtime = runtimeFolder("runtime", kNobody);
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  const std::string authority = folder + "/xauthority";
  std::filesystem::copy_file(std::getenv("XAUTHORITY"), authority);
  ASSERT_EQ(chmod(authority.c_str(), 0644), 0);
  const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env",
                                             "FERNWINK_HOME=" + folder, "XAUTHORITY=" + authority,
                                             "XDG_RUNTIME_DIR=" + runtime, "HOME=" + runtime, "QT_QPA_PLATFORM=xcb"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder + "/fernwink.lock");
    if (c.lockFileThere) writeText(folder + "/fernwink.lock", "");
    const Window window = startInTray(asNobody);
    ASSERT_NE(window, 0u) << "the first start did not go to the tray: " << readFile(folder + "/fernwink.log");
    EXPECT_TRUE(waitForLog("Programmordner nicht beschreibbar: " + folder +
                         ": kein Schreibzugriff (Systemmeldung: \"Permission denied\")"));
    EXPECT_EQ(logCount(fallback), c.lockFileThere ? 0 : 1) << readFile(folder + "/fernwink.log");
    expectHandedOver(spawnWith(asNobody, {}, "second.log"), window, "second.log");
    kill(program, SIGKILL);
    test::waitFor(program);
    program = -1;
    kill(tray, SIGTERM);
    test::waitFor(tray);
    tray = -1;
    XCloseDisplay(x);
    x = nullptr;
  }
}

}  // namespace
}  // namespace fw::e2e
