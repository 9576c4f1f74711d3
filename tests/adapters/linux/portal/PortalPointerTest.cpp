#include <linux/input-event-codes.h>

#include "EventLoop.h"
#include "PortalFixture.h"

namespace fw::portal::test {
namespace {

using PortalPointerTest = PortalFixture;

// The portal passes the numbers on as they are: only the desktop behind it
// may accelerate them.
TEST_F(PortalPointerTest, MovesAreRelativeByTheDifferenceExactly) {
  ASSERT_TRUE(granted());
  pointer->setPosition(37, 0);
  pointer->setPosition(37, 25);
  pointer->setPosition(157, 25);
  pointer->setPosition(77, 105);
  pointer->setPosition(78, 105);
  EXPECT_EQ(notified(5), (Lines{"NotifyPointerMotion 37.0 0.0", "NotifyPointerMotion 0.0 25.0",
                                "NotifyPointerMotion 120.0 0.0", "NotifyPointerMotion -80.0 80.0",
                                "NotifyPointerMotion 1.0 0.0"}));
  EXPECT_EQ(pointer->position().x, 78);
  EXPECT_EQ(pointer->position().y, 105);
  EXPECT_EQ(report.of("using").back(), "using Maus: NotifyPointerMotion von org.freedesktop.portal.RemoteDesktop");
}

TEST_F(PortalPointerTest, ClicksAreTheLinuxButtons) {
  ASSERT_TRUE(granted());
  for (const auto flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP})
    pointer->mouse_event(flag);
  EXPECT_EQ(notified(4), (Lines{"NotifyPointerButton " + std::to_string(BTN_LEFT) + " 1",
                                "NotifyPointerButton " + std::to_string(BTN_LEFT) + " 0",
                                "NotifyPointerButton " + std::to_string(BTN_RIGHT) + " 1",
                                "NotifyPointerButton " + std::to_string(BTN_RIGHT) + " 0"}));
}

TEST_F(PortalPointerTest, AnUnknownMouseEventIsReportedAndNotSent) {
  ASSERT_TRUE(granted());
  pointer->mouse_event(0x800);
  EXPECT_TRUE(notifiedAfterAWhile().empty());
  EXPECT_EQ(report.of("failed"), (Lines{"failed Maus: unbekanntes Mausereignis 2048"}));
}

TEST_F(PortalPointerTest, WheelNotchesAreDiscreteStepsTowardsTheUser) {
  ASSERT_TRUE(granted());
  pointer->scroll(1);
  pointer->scroll(-2);
  pointer->scroll(0);
  EXPECT_EQ(notified(2), (Lines{"NotifyPointerAxisDiscrete 0 -1", "NotifyPointerAxisDiscrete 0 2"}));
  EXPECT_EQ(notifiedAfterAWhile().size(), 2u);
}

TEST_F(PortalPointerTest, MovesBeforeTheGrantAreDroppedAndNotCounted) {
  pointer->setPosition(50, 50);
  ASSERT_TRUE(granted());
  pointer->setPosition(60, 50);
  EXPECT_EQ(notified(1), (Lines{"NotifyPointerMotion 60.0 50.0"}));
}

}  // namespace
}  // namespace fw::portal::test
