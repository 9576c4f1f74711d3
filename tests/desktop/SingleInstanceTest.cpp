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
};

TEST_F(SingleInstance, ASecondStartShowsTheFirstOnesWindowEndsAndLeavesTheFilesAlone) {
  // No connect at start: the first instance waits for nothing.
  std::ofstream(folder + "/config.ini", std::ios::binary)
      << "autostartfalse\r\n" << phonePath() << "\r\nautoconnectfalse\r\nautolastkmtrue\r\nstopsound2000\r\n"
      << "stopsplash2000\r\nnodisconfalse\r\nautotrenntrue\r\nnoshfalse\r\ne2e\r\n";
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

}  // namespace
}  // namespace fw::e2e
