// Phone keys end to end: from the simulated phone's key line to the events
// the X server receives, the pointer it moves, the KeyMap it switches to.
#include <X11/keysym.h>

#include "DesktopRun.h"

namespace fw::e2e {
namespace {

using Lines = std::vector<std::string>;

TEST_F(DesktopRun, AKeyWithShiftWrapsItsPressInShiftAndLetsGoAtTheRelease) {
  startPhone();
  ASSERT_TRUE(startLinked());
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  phoneKeys("press 1\n", 1);
  EXPECT_EQ(observer.take(3), (Lines{press(shift), press(a), release(shift)}));
  phoneKeys("release 1\n", 1);
  EXPECT_EQ(observer.take(1), (Lines{release(a)}));
}

// The first step at the press, +3 at 500 ms and +3 at 850 ms: each hold
// ends well between two ticks.
TEST_F(DesktopRun, AHeldDirectionKeyMovesThePointerByTheAccelerationTable) {
  struct Case {
    int holdMs;
    int pixels;
  };
  startPhone();
  ASSERT_TRUE(startLinked());
  for (const Case c : {Case{250, 1}, Case{680, 4}, Case{300, 1}}) {
    movePointer({300, 300});
    phoneKeys("hold 6 " + std::to_string(c.holdMs) + "\n", 2);
    const Point after = pointer();
    EXPECT_EQ(after.x, 300 + c.pixels) << "held " << c.holdMs << " ms";
    EXPECT_EQ(after.y, 300) << "held " << c.holdMs << " ms";
  }
}

TEST_F(DesktopRun, AKeyMapSwitchChangesWhatTheNextKeyDoes) {
  startPhone();
  ASSERT_TRUE(startLinked());
  phoneKeys("tap 9\n", 2);
  phoneKeys("tap 1\n", 2);
  const unsigned b = keycodeOf(XK_b);
  EXPECT_EQ(observer.take(2), (Lines{press(b), release(b)}));
}

TEST_F(DesktopRun, ACloseRequestDisconnectsThePhoneAndKeepsTheKeyMap) {
  startPhone();
  const std::string loaded = readFile(keyMapPath());
  ASSERT_TRUE(startLinked());
  EXPECT_EQ(closeProgram(), 0);
  EXPECT_NE(phone->err().find("received \"AT+CMER=0,0,0,0,0\\r\""), std::string::npos);
  EXPECT_GE(logCount("comport getrennt"), 1);
  EXPECT_EQ(readFile(keyMapPath()), loaded);
}

}  // namespace
}  // namespace fw::e2e
