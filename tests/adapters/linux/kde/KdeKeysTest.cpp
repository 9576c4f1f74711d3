#include <linux/input-event-codes.h>

#include <chrono>
#include <thread>

#include "KdeFixture.h"
#include "linux/kde/KdeKeys.h"

namespace fw::kde::test {
namespace {

constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;

struct KeyCase {
  std::uint8_t vk;
  std::uint32_t flags;
  unsigned key;
};

// Codes as the event editor stores them, with the evdev key each must strike.
const KeyCase kKeys[] = {
    {0x41, 0, KEY_A},          {0x30, 0, KEY_0},            {0x70, 0, KEY_F1},
    {0x25, kExt, KEY_LEFT},    {0x2E, kExt, KEY_DELETE},    {0x0D, 0, KEY_ENTER},
    {0x0D, kExt, KEY_KPENTER}, {0x11, kExt, KEY_RIGHTCTRL}, {0xBA, 0, KEY_SEMICOLON},
    {0x1B, 0, KEY_ESC},
};

using KdeKeysTest = KdeFixture;

TEST_F(KdeKeysTest, EachCodeStrikesItsEvdevKey) {
  Events expected;
  for (const auto& k : kKeys) {
    down(k.vk, k.flags);
    up(k.vk, k.flags);
    expected.push_back(pressed(k.key));
    expected.push_back(released(k.key));
  }
  EXPECT_EQ(seen(), expected);
  EXPECT_TRUE(report.of("failed").empty());
  EXPECT_EQ(report.lines.front(), "using Tastatur: org_kde_kwin_fake_input auf " + kwin.socket());
}

TEST_F(KdeKeysTest, ShiftHeldMakesACapitalA) {
  down(0x10);
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_A), released(KEY_LEFTSHIFT)}));
  // KWin keeps the modifier state of fake keys itself and tells the client.
  EXPECT_TRUE(wev.sawRaw("depressed: 00000001: Shift"));
  EXPECT_TRUE(wev.sawRaw("utf8: 'A'"));
}

TEST_F(KdeKeysTest, HeldArrowIsOnePressAndOneReleaseAtTheWindow) {
  down(0x25, kExt);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  up(0x25, kExt);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFT), released(KEY_LEFT)}));
  // KWin leaves the repeat to each client, by these settings.
  EXPECT_TRUE(wev.sawRaw("repeat_info: rate: 25 keys/sec; delay: 660 ms"));
}

TEST_F(KdeKeysTest, EveryRepeatedKeyDownStrikesTheKeyAgain) {
  for (int i = 0; i < 3; ++i) down(0x41);
  for (int i = 0; i < 3; ++i) up(0x41);
  EXPECT_EQ(seen(), (Events{pressed(KEY_A), released(KEY_A), pressed(KEY_A), released(KEY_A), pressed(KEY_A),
                            released(KEY_A)}));
}

TEST_F(KdeKeysTest, KeyWithoutAnEvdevKeyIsReportedAndNotSent) {
  down(0xFF);
  up(0xFF);
  EXPECT_TRUE(seen().empty());
  EXPECT_EQ(report.of("failed"), (Events{"failed Tastatur: Tastencode 255 steht f\xFCr keine Taste"}));
}

TEST_F(KdeKeysTest, KeysStillDownAreLetGoWhenTheAdapterGoes) {
  down(0x10);
  down(0x25, kExt);
  keys.reset();
  keys = makeKdeKeys(connection, report);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_LEFT), released(KEY_LEFT), released(KEY_LEFTSHIFT)}));
}

TEST_F(KdeKeysTest, CompositorGoneIsOneLogLineAndTheHeldKeysAreForgotten) {
  down(0x10);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT)}));
  kwin.stop();
  down(0x41);
  up(0x41);
  up(0x10);
  down(0x42);
  pointer->setPosition(10, 10);
  keys.reset();
  pointer.reset();
  const auto failed = report.of("failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].rfind("failed Wayland: die Verbindung zum Compositor " + kwin.socket() + " ist abgebrochen", 0),
            0u)
      << failed[0];
}

}  // namespace
}  // namespace fw::kde::test
