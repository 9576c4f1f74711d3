// The pointer on the uinput device: relative motion and buttons.
#include <linux/input-event-codes.h>

#include <memory>

#include "UinputFixture.h"
#include "linux/uinput/UinputDevice.h"
#include "linux/uinput/UinputPointer.h"

namespace fw::uinput::test {
namespace {

struct UinputPointerTest : UinputFixture {
  std::unique_ptr<Pointer> pointer;
  void SetUp() override {
    UinputFixture::SetUp();
    pointer = makeUinputPointer(UinputDevice::open(), report);
  }
  static std::string rel(unsigned axis, int value) { return event(EV_REL, axis, value); }
  static void append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }
};

TEST_F(UinputPointerTest, AClickIsAPressAndAReleaseOfItsButton) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  pointer->mouse_event(MOUSEEVENTF_LEFTUP);
  pointer->mouse_event(MOUSEEVENTF_RIGHTDOWN);
  pointer->mouse_event(MOUSEEVENTF_RIGHTUP);
  Lines expected;
  for (const auto& k : {key(BTN_LEFT, true), key(BTN_LEFT, false), key(BTN_RIGHT, true), key(BTN_RIGHT, false)})
    append(expected, stroke({k}));
  EXPECT_EQ(callsAfterCreate(), expected);
  EXPECT_EQ(report.lines, (Lines{"using Maus: uinput-Ger\xE4t \"Fernwink virtual input\""}));
}

TEST_F(UinputPointerTest, AMoveIsTheDifferenceFromWhereThePointerWasPutAndAStillAxisIsLeftOut) {
  pointer->setPosition(10, 5);
  pointer->setPosition(10, -3);
  pointer->setPosition(-2, -3);
  pointer->setPosition(-2, -3);
  Lines expected;
  append(expected, stroke({rel(REL_X, 10), rel(REL_Y, 5)}));
  append(expected, stroke({rel(REL_Y, -8)}));
  append(expected, stroke({rel(REL_X, -12)}));
  EXPECT_EQ(callsAfterCreate(), expected);
  EXPECT_EQ(pointer->position().x, -2);
  EXPECT_EQ(pointer->position().y, -3);
}

TEST_F(UinputPointerTest, AFailedMoveIsReportedOnceAndMadeUpByTheNext) {
  failWrites(true);
  pointer->setPosition(7, 0);
  failWrites(false);
  pointer->setPosition(9, 1);
  EXPECT_EQ(report.of("failed"),
            (Lines{"failed Maus: Bewegung: /dev/uinput nimmt kein Ereignis an (Systemmeldung: \"Input/output error\")"}));
  Lines expected{"write failed"};
  append(expected, stroke({rel(REL_X, 9), rel(REL_Y, 1)}));
  EXPECT_EQ(callsAfterCreate(), expected);
}

TEST_F(UinputPointerTest, AButtonStillDownIsLetGoBeforeTheDeviceIsDestroyed) {
  pointer->mouse_event(MOUSEEVENTF_RIGHTDOWN);
  pointer.reset();
  Lines expected = stroke({key(BTN_RIGHT, true)});
  append(expected, stroke({key(BTN_RIGHT, false)}));
  append(expected, {"ioctl UI_DEV_DESTROY", "close"});
  EXPECT_EQ(callsAfterCreate(), expected);
}

TEST_F(UinputPointerTest, UnknownMouseEventIsReported) {
  pointer->mouse_event(0x800);
  EXPECT_EQ(report.of("failed"), (Lines{"failed Maus: unbekanntes Mausereignis 2048"}));
  EXPECT_EQ(callsAfterCreate(), Lines{});
}

}  // namespace
}  // namespace fw::uinput::test
