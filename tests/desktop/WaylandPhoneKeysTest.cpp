// Phone keys end to end on sway: from the simulated phone's key line
// through fernwink and the compositor to the window with the focus.
#include <linux/input-event-codes.h>
#include <signal.h>

#include "WaylandRun.h"

namespace fw::e2e {
namespace {

using Events = std::vector<std::string>;

struct WaylandPhoneKeys : WaylandRun {
  void SetUp() override {
    WaylandRun::SetUp();
    if (HasFatalFailure()) return;
    startPhone();
    ASSERT_TRUE(startLinked());
    ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "fernwink's keyboard never reached wev";
  }
};

TEST_F(WaylandPhoneKeys, AutoPicksTheCompositorsVirtualKeyboard) {
  // The log on standard error is UTF-8.
  EXPECT_EQ(logCount("Eingabe: wlr, automatisch gew\xC3\xA4hlt"), 1);
  EXPECT_EQ(logCount("Tastatur: zwp_virtual_keyboard_v1 auf " + sway.socket()), 1);
}

TEST_F(WaylandPhoneKeys, ShiftAIsHeldUntilTheRelease) {
  phoneKeys("press 1\n", 1);
  EXPECT_EQ(wev.take(3), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_LEFTSHIFT)}));
  phoneKeys("release 1\n", 1);
  EXPECT_EQ(wev.take(1), (Events{released(KEY_A)}));
}

TEST_F(WaylandPhoneKeys, AnArrowIsHeldAsLongAsThePhoneKey) {
  phoneKeys("hold 4 1200\n", 2);
  EXPECT_EQ(wev.take(2), (Events{pressed(KEY_LEFT), released(KEY_LEFT)}));
}

TEST_F(WaylandPhoneKeys, AClickAfterAMoveReachesTheWindow) {
  phoneKeys("tap 6\n", 2);
  ASSERT_TRUE(wev.waitFor("wl_pointer] enter"));
  phoneKeys("tap 5\n", 2);
  Events buttons;
  while (buttons.size() < 2) {
    const Events next = wev.take(1);
    if (next.empty()) break;
    if (next[0].rfind("button", 0) == 0) buttons.push_back(next[0]);
  }
  EXPECT_EQ(buttons, (Events{"button 272 pressed", "button 272 released"}));
}

TEST_F(WaylandPhoneKeys, AKeyHeldIsLetGoWhenThePhoneGoes) {
  phoneKeys("press 1\n", 1);
  ASSERT_EQ(wev.take(3), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_LEFTSHIFT)}));
  kill(phone->pid(), SIGKILL);
  phone->finish();
  ASSERT_TRUE(waitForLog("Verbindung verloren"));
  EXPECT_EQ(wev.take(1), (Events{released(KEY_A)}));
}

}  // namespace
}  // namespace fw::e2e
