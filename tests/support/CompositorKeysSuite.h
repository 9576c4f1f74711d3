#pragma once
// What every Wayland backend's keys must do at the focused window, run on
// each backend's fixture (a CompositorInput):
//   INSTANTIATE_TYPED_TEST_SUITE_P(Wlr, CompositorKeys, WlrFixture);
#include <linux/input-event-codes.h>

#include "CompositorInput.h"

namespace fw::test {

template <typename Fixture>
struct CompositorKeys : Fixture {};
TYPED_TEST_SUITE_P(CompositorKeys);

inline constexpr std::uint32_t kExtended = KEYEVENTF_EXTENDEDKEY;

// Codes as the event editor stores them, with the evdev key each must strike.
inline const KeyCase kEveryBackendsKeys[] = {
    {0x41, 0, KEY_A},           {0x5A, 0, KEY_Z},                {0x30, 0, KEY_0},
    {0x70, 0, KEY_F1},          {0x7B, 0, KEY_F12},              {0x25, 0, KEY_LEFT},
    {0x25, kExtended, KEY_LEFT}, {0x28, kExtended, KEY_DOWN},    {0x2E, kExtended, KEY_DELETE},
    {0x0D, 0, KEY_ENTER},       {0x0D, kExtended, KEY_KPENTER},  {0x11, 0, KEY_LEFTCTRL},
    {0x11, kExtended, KEY_RIGHTCTRL}, {0x12, kExtended, KEY_RIGHTALT}, {0xA1, 0, KEY_RIGHTSHIFT},
    {0xBA, 0, KEY_SEMICOLON},   {0x65, 0, KEY_KP5},              {0x1B, 0, KEY_ESC},
};

TYPED_TEST_P(CompositorKeys, EachCodeStrikesItsEvdevKey) {
  std::vector<KeyCase> cases(std::begin(kEveryBackendsKeys), std::end(kEveryBackendsKeys));
  for (const auto& k : this->extraKeys()) cases.push_back(k);
  Events expected;
  for (const auto& k : cases) {
    this->down(k.vk, k.flags);
    this->up(k.vk, k.flags);
    expected.push_back(pressed(k.key));
    expected.push_back(released(k.key));
  }
  EXPECT_EQ(this->seen(), expected);
  EXPECT_TRUE(this->report.of("failed").empty()) << ::testing::PrintToString(this->report.lines);
  const Events using_ = this->usingLines();
  ASSERT_GE(this->report.lines.size(), using_.size());
  EXPECT_EQ(Events(this->report.lines.begin(), this->report.lines.begin() + static_cast<long>(using_.size())),
            using_);
}

TYPED_TEST_P(CompositorKeys, ShiftHeldMakesACapitalA) {
  this->down(0x10);
  this->down(0x41);
  this->up(0x41);
  this->up(0x10);
  EXPECT_EQ(this->seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_A), released(KEY_LEFTSHIFT)}));
  // The client hears the modifier state from its keyboard: one Shift.
  EXPECT_TRUE(this->wev.sawRaw("depressed: 00000001: Shift"));
  EXPECT_TRUE(this->wev.sawRaw("utf8: 'A'"));
}

TYPED_TEST_P(CompositorKeys, HeldArrowIsOnePressUntilItsReleaseNeverRepeatedByTheCompositor) {
  this->down(0x25, kExtended);
  this->pause(1500);
  this->up(0x25, kExtended);
  EXPECT_EQ(this->seen(), (Events{pressed(KEY_LEFT), released(KEY_LEFT)}));
  // The compositor leaves the repeat to each client, by these settings.
  EXPECT_TRUE(this->wev.sawRaw(this->repeatInfo())) << this->repeatInfo();
}

TYPED_TEST_P(CompositorKeys, EveryRepeatedKeyDownStrikesTheKeyAgain) {
  for (int i = 0; i < 3; ++i) this->down(0x41);
  for (int i = 0; i < 3; ++i) this->up(0x41);
  EXPECT_EQ(this->seen(), (Events{pressed(KEY_A), released(KEY_A), pressed(KEY_A), released(KEY_A), pressed(KEY_A),
                                  released(KEY_A)}));
}

TYPED_TEST_P(CompositorKeys, KeyWithoutAnEvdevKeyIsReportedAndNotSent) {
  this->down(0xFF);
  this->up(0xFF);
  EXPECT_TRUE(this->seen().empty());
  EXPECT_EQ(this->report.of("failed"), (Events{"failed Tastatur: Tastencode 255 steht f\xFCr keine Taste"}));
}

TYPED_TEST_P(CompositorKeys, KeysStillDownAreLetGoWhenTheAdapterGoes) {
  this->down(0x10);
  this->down(0x25, kExtended);
  this->remakeKeys();
  EXPECT_EQ(this->seen(),
            (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_LEFT), released(KEY_LEFT), released(KEY_LEFTSHIFT)}));
}

TYPED_TEST_P(CompositorKeys, CompositorGoneIsOneLogLineAndTheHeldKeysAreForgotten) {
  this->down(0x10);
  EXPECT_EQ(this->seen(), (Events{pressed(KEY_LEFTSHIFT)}));
  this->stopCompositor();
  this->down(0x41);
  this->up(0x41);
  this->up(0x10);
  this->pointer->setPosition(10, 10);
  this->pause(300);
  this->down(0x42);
  this->keys.reset();
  this->pointer.reset();
  const auto failed = this->report.of("failed");
  ASSERT_EQ(failed.size(), 1u) << ::testing::PrintToString(this->report.lines);
  EXPECT_EQ(failed[0].rfind(this->lostLine(), 0), 0u) << failed[0];
}

REGISTER_TYPED_TEST_SUITE_P(CompositorKeys, EachCodeStrikesItsEvdevKey, ShiftHeldMakesACapitalA,
                            HeldArrowIsOnePressUntilItsReleaseNeverRepeatedByTheCompositor,
                            EveryRepeatedKeyDownStrikesTheKeyAgain, KeyWithoutAnEvdevKeyIsReportedAndNotSent,
                            KeysStillDownAreLetGoWhenTheAdapterGoes,
                            CompositorGoneIsOneLogLineAndTheHeldKeysAreForgotten);

}  // namespace fw::test
