// The phone goes away while linked and while one of its keys is held: the
// program lets go of the key, closes the port and shows it closed; when a
// phone is there again on the same device, the program links by itself;
// a disconnect and a connect clicked on its window work as before.
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ChildProcess.h"
#include "DesktopRun.h"

namespace fw::e2e {
namespace {

using Lines = std::vector<std::string>;

// The connect button, in the main window's client area, which lies below
// the menu bar.
constexpr int kButtonX = 16, kButtonY = 16, kButtonWidth = 113, kButtonHeight = 21;
constexpr int kClientHeight = 437;

struct LinkLost : DesktopRun {
  unsigned long window = 0;
  int top = 0;

  std::string button() const {
    return pixels(window, kButtonX, top + kButtonY, kButtonWidth, kButtonHeight);
  }
  // Repaints come when they come: the button as soon as it looks so.
  bool buttonBecomes(const std::string& look, bool equal) const {
    for (int i = 0; i < 300; ++i) {
      if ((button() == look) == equal) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void clickButton() const {
    const std::string id = std::to_string(window);
    test::waitFor(test::spawn({"xdotool", "mousemove", "--sync", "--window", id,
                               std::to_string(kButtonX + kButtonWidth / 2),
                               std::to_string(top + kButtonY + kButtonHeight / 2), "click", "1"}));
    // Away from the button, which would otherwise look hovered.
    movePointer({1000, 700});
  }
};

TEST_F(LinkLost, APhoneGoneWhileAKeyIsHeldReleasesItAndThePhoneBackOnTheDeviceLinksAgain) {
  startPhone();
  const std::string loaded = readFile(keyMapPath());
  ASSERT_TRUE(startLinked());
  window = mainWindow();
  ASSERT_NE(window, 0u);
  top = heightOf(window) - kClientHeight;
  ASSERT_GT(top, 0) << "no menu bar above the client area";
  movePointer({1000, 700});
  const std::string linked = button();
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  phoneKeys("press 1\n", 1);
  ASSERT_EQ(observer.take(3), (Lines{press(shift), press(a), release(shift)}));

  kill(phone->pid(), SIGKILL);
  phone->finish();
  // A killed phone leaves its link behind, to a device that is gone (and
  // whose name a new pty may take): the device is not there until the new
  // phone links it.
  phone.reset();
  std::filesystem::remove(phonePath());
  ASSERT_TRUE(waitForLog("Verbindung verloren: " + phonePath() + ": "));
  EXPECT_TRUE(waitForLog("comport getrennt"));
  EXPECT_EQ(observer.take(1), (Lines{release(a)}));
  EXPECT_TRUE(buttonBecomes(linked, false)) << "the window still shows the link";

  // The same device comes back (a new pty behind the same link): one of
  // the program's tries finds it and runs the handshake again.
  ASSERT_TRUE(waitForLog("Verbindungsversuch 1 mit " + phonePath()));
  EXPECT_TRUE(waitForLog("t nicht vorhanden (Systemmeldung: \"No such file or directory\")")) << "a try found a device";
  startPhone();
  ASSERT_TRUE(waitForLog("status ok und stoppe timeouttimer", 2, 20000)) << "no try linked the phone again";
  EXPECT_TRUE(buttonBecomes(linked, true)) << "the window does not show the new link";
  phoneKeys("tap 1\n", 2);
  EXPECT_EQ(observer.take(4), (Lines{press(shift), press(a), release(shift), release(a)}));

  // A disconnect clicked on the window is the user's own: no try follows;
  // a connect clicked then links again.
  clickButton();
  EXPECT_EQ(observer.take(2), (Lines{"ButtonPress 1", "ButtonRelease 1"}));
  ASSERT_TRUE(waitForLog("comport getrennt", 2));
  EXPECT_TRUE(buttonBecomes(linked, false));
  const int tries = logCount("Verbindungsversuch");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(logCount("Verbindungsversuch"), tries) << "a try after the user's disconnect";
  clickButton();
  EXPECT_EQ(observer.take(2), (Lines{"ButtonPress 1", "ButtonRelease 1"}));
  ASSERT_TRUE(waitForLog("status ok und stoppe timeouttimer", 3));
  EXPECT_TRUE(buttonBecomes(linked, true));

  EXPECT_EQ(closeProgram(), 0);
  EXPECT_EQ(readFile(keyMapPath()), loaded);
}

// A box that a phone key opened is open while another key is held, and
// the phone goes: the key comes up at once, while the box is still open
// and before the loss is told, which waits for the box. What the phone
// sent with terminal escapes reaches standard error written out.
TEST_F(LinkLost, APhoneGoneWhileABoxOfItsKeyIsOpenReleasesTheHeldKeyAtOnce) {
  buildKeyMap("\"  1\" \"/ A: Taste: 65 - A / Shift \"\n\"  3\" \"/ S: /nonexistent/gone.wav \"\n", keyMapPath());
  startPhone();
  ASSERT_TRUE(startLinked());
  phone->input("raw \"\\x1B]0;owned\\x07\\x1B[2J\\r\\n\"\n");
  EXPECT_TRUE(waitForLog("RX: \\x1B]0;owned\\x07\\x1B[2J"));
  EXPECT_EQ(readFile(folder + "/fernwink.log").find('\x1B'), std::string::npos) << "a raw escape on standard error";

  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  phoneKeys("press 1\n", 1);
  ASSERT_EQ(observer.take(3), (Lines{press(shift), press(a), release(shift)}));
  phone->input("press 3\n");
  const std::string box =
      test::outputOf({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Fernwink$"});
  ASSERT_FALSE(box.empty()) << "no box";

  kill(phone->pid(), SIGKILL);
  phone->finish();
  phone.reset();
  EXPECT_EQ(observer.take(1), (Lines{release(a)}));
  EXPECT_EQ(logCount("Verbindung verloren"), 0) << "the loss was told before the box closed";
  EXPECT_FALSE(test::outputOf({"xdotool", "search", "--onlyvisible", "--name", "^Fernwink$"}).empty())
      << "the box closed before the key came up";

  // Answered, the box lets the loss be told; nothing more comes up.
  test::waitFor(test::spawn({"xdotool", "key", "Return"}));
  EXPECT_TRUE(waitForLog("Verbindung verloren"));
  EXPECT_TRUE(waitForLog("comport getrennt"));
  EXPECT_EQ(closeProgram(), 0);
  const Lines after = observer.take(2);
  EXPECT_EQ(std::count(after.begin(), after.end(), release(a)), 0);
}

}  // namespace
}  // namespace fw::e2e
