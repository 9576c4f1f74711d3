#include <linux/input-event-codes.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "WlrFixture.h"
#include "linux/wlr/WlrKeys.h"

namespace fw::wlr::test {
namespace {

constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;

struct KeyCase {
  std::uint8_t vk;
  std::uint32_t flags;
  unsigned key;
};

// Codes as the event editor stores them, with the evdev key each must strike.
const KeyCase kKeys[] = {
    {0x41, 0, KEY_A},           {0x5A, 0, KEY_Z},             {0x30, 0, KEY_0},
    {0x70, 0, KEY_F1},          {0x7B, 0, KEY_F12},           {0x25, 0, KEY_LEFT},
    {0x25, kExt, KEY_LEFT},     {0x28, kExt, KEY_DOWN},       {0x2E, kExt, KEY_DELETE},
    {0x0D, 0, KEY_ENTER},       {0x0D, kExt, KEY_KPENTER},    {0x11, 0, KEY_LEFTCTRL},
    {0x11, kExt, KEY_RIGHTCTRL}, {0x12, kExt, KEY_RIGHTALT},  {0xA1, 0, KEY_RIGHTSHIFT},
    {0xBA, 0, KEY_SEMICOLON},   {0xE2, 0, KEY_102ND},         {0x65, 0, KEY_KP5},
    {0x5B, 0, KEY_LEFTMETA},    {0xAF, 0, KEY_VOLUMEUP},      {0xB3, 0, KEY_PLAYPAUSE},
    {0x1B, 0, KEY_ESC},         {0x7C, 0, KEY_F13},
};

struct WlrKeysTest : WlrFixture {
  void holdFor(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
};

TEST_F(WlrKeysTest, EachCodeStrikesItsEvdevKey) {
  Events expected;
  for (const auto& k : kKeys) {
    down(k.vk, k.flags);
    up(k.vk, k.flags);
    expected.push_back(pressed(k.key));
    expected.push_back(released(k.key));
  }
  EXPECT_EQ(seen(), expected);
  EXPECT_TRUE(report.of("failed").empty());
  EXPECT_EQ(report.lines.front(), "using Tastatur: zwp_virtual_keyboard_v1 auf " + sway.socket());
}

TEST_F(WlrKeysTest, ShiftHeldMakesACapitalA) {
  down(0x10);
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_A), released(KEY_LEFTSHIFT)}));
  // The modifier state is the client's to hear from the keyboard itself.
  EXPECT_TRUE(wev.sawRaw("depressed: 00000001: Shift"));
  EXPECT_TRUE(wev.sawRaw("utf8: 'A'"));
}

TEST_F(WlrKeysTest, HeldKeyIsHeldUntilItsReleaseAndNeverRepeatedByTheCompositor) {
  down(0x25, kExt);
  holdFor(std::chrono::milliseconds(1500));
  up(0x25, kExt);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFT), released(KEY_LEFT)}));
  // sway leaves the repeat to each client, by these settings; the keymap
  // marks no key as repeating, so a client repeats none.
  EXPECT_TRUE(wev.sawRaw("repeat_info: rate: 25 keys/sec; delay: 600 ms"));
}

TEST_F(WlrKeysTest, EveryRepeatedKeyDownStrikesTheKeyAgain) {
  for (int i = 0; i < 4; ++i) down(0x41);
  for (int i = 0; i < 4; ++i) up(0x41);
  Events expected{pressed(KEY_A)};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {released(KEY_A), pressed(KEY_A)});
  expected.push_back(released(KEY_A));
  EXPECT_EQ(seen(), expected);
}

TEST_F(WlrKeysTest, KeyWithoutAnEvdevKeyIsReportedAndNotSent) {
  down(0xFF);
  up(0xFF);
  EXPECT_TRUE(seen().empty());
  EXPECT_EQ(report.of("failed"), (Events{"failed Tastatur: Tastencode 255 steht f\xFCr keine Taste"}));
}

TEST_F(WlrKeysTest, KeysStillDownAreLetGoWhenTheAdapterGoes) {
  down(0x10);
  down(0x25, kExt);
  keys.reset();
  keys = makeWlrKeys(connection, report);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_LEFT), released(KEY_LEFT), released(KEY_LEFTSHIFT)}));
}

TEST_F(WlrKeysTest, CompositorGoneIsOneLogLineAndTheHeldKeysAreForgotten) {
  down(0x10);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT)}));
  sway.stop();
  down(0x41);
  up(0x41);
  up(0x10);
  down(0x42);
  pointer->setPosition(10, 10);
  keys.reset();
  pointer.reset();
  const auto failed = report.of("failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].rfind("failed Wayland: die Verbindung zum Compositor " + sway.socket() + " ist abgebrochen", 0),
            0u)
      << failed[0];
}

TEST(WlrKeysWithoutCompositorTest, TellsWhyOnceAtFirstUse) {
  struct Case {
    const char* display;
    std::string reason;
  };
  const Case cases[] = {
      {nullptr, "keine Wayland-Sitzung (WAYLAND_DISPLAY ist nicht gesetzt)"},
      {"/nonexistent/wayland-9",
       "keine Verbindung zum Wayland-Compositor /nonexistent/wayland-9: No such file or directory"},
  };
  for (const auto& c : cases) {
    if (c.display)
      setenv("WAYLAND_DISPLAY", c.display, 1);
    else
      unsetenv("WAYLAND_DISPLAY");
    fw::test::ReportLog report;
    auto connection = WaylandConnection::open(report);
    auto keys = makeWlrKeys(connection, report);
    keys->keybd_event(0x41, 0, 0);
    keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
    EXPECT_EQ(report.lines, (Events{"unavailable Tastatur: " + c.reason}));
  }
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace fw::wlr::test
