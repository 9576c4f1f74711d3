// Keys on the uinput device, as the stand-in for the kernel saw them.
#include <linux/input-event-codes.h>

#include <memory>

#include "UinputFixture.h"
#include "linux/uinput/UinputDevice.h"
#include "linux/uinput/UinputKeys.h"

namespace fw::uinput::test {
namespace {

constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;

struct UinputKeysTest : UinputFixture {
  std::unique_ptr<KeyInjector> keys;
  void SetUp() override {
    UinputFixture::SetUp();
    keys = makeUinputKeys(UinputDevice::open(), report);
  }
  void down(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags); }
  void up(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags | KEYEVENTF_KEYUP); }
  // The strokes of single key events, each its own report.
  static Lines strokes(const Lines& events) {
    Lines lines;
    for (const auto& e : events) {
      const Lines one = stroke({e});
      lines.insert(lines.end(), one.begin(), one.end());
    }
    return lines;
  }
};

TEST_F(UinputKeysTest, ShiftAHeldThenReleasedIsFourReportsInOrder) {
  down(0x10);
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(callsAfterCreate(), strokes({key(KEY_LEFTSHIFT, true), key(KEY_A, true), key(KEY_A, false),
                                         key(KEY_LEFTSHIFT, false)}));
  EXPECT_EQ(report.lines, (Lines{"using Tastatur: uinput-Ger\xE4t \"Fernwink virtual input\""}));
}

struct KeyCase {
  std::uint8_t vk;
  std::uint32_t flags;
  unsigned key;
};

TEST_F(UinputKeysTest, ExtendedFlagPicksTheRightHandKeys) {
  const KeyCase cases[] = {{0x11, 0, KEY_LEFTCTRL}, {0x11, kExt, KEY_RIGHTCTRL}, {0x12, kExt, KEY_RIGHTALT},
                           {0x0D, 0, KEY_ENTER},    {0x0D, kExt, KEY_KPENTER},   {0x25, kExt, KEY_LEFT}};
  Lines expected;
  for (const auto& c : cases) {
    down(c.vk, c.flags);
    up(c.vk, c.flags);
    expected.push_back(key(c.key, true));
    expected.push_back(key(c.key, false));
  }
  EXPECT_EQ(callsAfterCreate(), strokes(expected));
}

TEST_F(UinputKeysTest, RepeatedKeyDownIsAFreshStrokeAndTheFurtherUpsSendNothing) {
  down(0x41);
  down(0x41);
  up(0x41);
  up(0x41);
  EXPECT_EQ(callsAfterCreate(), strokes({key(KEY_A, true), key(KEY_A, false), key(KEY_A, true), key(KEY_A, false)}));
}

TEST_F(UinputKeysTest, EverythingHeldIsLetGoBeforeTheDeviceIsDestroyed) {
  down(0x11, kExt);
  down(0x10);
  down(0x41);
  keys.reset();
  Lines expected = strokes({key(KEY_RIGHTCTRL, true), key(KEY_LEFTSHIFT, true), key(KEY_A, true),
                            key(KEY_A, false), key(KEY_LEFTSHIFT, false), key(KEY_RIGHTCTRL, false)});
  expected.insert(expected.end(), {"ioctl UI_DEV_DESTROY", "close"});
  EXPECT_EQ(callsAfterCreate(), expected);
}

TEST_F(UinputKeysTest, ARunOfFailedWritesIsReportedOnceAndLeavesNoKeyHeld) {
  failWrites(true);
  down(0x41);
  down(0x43);
  up(0x43);
  failWrites(false);
  up(0x41);
  down(0x42);
  up(0x42);
  EXPECT_EQ(report.of("failed"),
            (Lines{"failed Tastatur: Taste 30 gedr\xFC" "ckt: /dev/uinput nimmt kein Ereignis an (Systemmeldung: \"Input/output error\")"}));
  Lines expected{"write failed", "write failed"};
  const Lines b = strokes({key(KEY_B, true), key(KEY_B, false)});
  expected.insert(expected.end(), b.begin(), b.end());
  keys.reset();
  expected.insert(expected.end(), {"ioctl UI_DEV_DESTROY", "close"});
  EXPECT_EQ(callsAfterCreate(), expected);
}

TEST_F(UinputKeysTest, AFailureAfterAKeyThatWentOutIsToldAgain) {
  failWrites(true);
  down(0x41);
  failWrites(false);
  down(0x42);
  up(0x42);
  failWrites(true);
  down(0x43);
  EXPECT_EQ(report.of("failed"),
            (Lines{"failed Tastatur: Taste 30 gedr\xFC" "ckt: /dev/uinput nimmt kein Ereignis an (Systemmeldung: \"Input/output error\")",
                   "failed Tastatur: Taste 46 gedr\xFC" "ckt: /dev/uinput nimmt kein Ereignis an (Systemmeldung: \"Input/output error\")"}));
}

TEST_F(UinputKeysTest, CodeWithoutAKeyIsReportedAndNotSent) {
  down(0xFF);
  EXPECT_EQ(report.of("failed"), (Lines{"failed Tastatur: Tastencode 255 steht f\xFCr keine Taste"}));
  EXPECT_EQ(callsAfterCreate(), Lines{});
}

TEST_F(UinputKeysTest, RefusedDeviceIsToldOnceAndNothingIsSent) {
  failOpen(true);
  keys = makeUinputKeys(UinputDevice::open(), report);
  down(0x41);
  up(0x41);
  keys.reset();
  EXPECT_EQ(report.of("unavailable"),
            (Lines{"unavailable Tastatur: /dev/uinput l\xE4sst sich nicht \xF6" "ffnen (Zugang: siehe README, uinput) "
                   "(Systemmeldung: \"Permission denied\")"}));
  const Lines all = calls();
  EXPECT_EQ(std::count(all.begin(), all.end(), "write 2"), 0);
}

}  // namespace
}  // namespace fw::uinput::test
