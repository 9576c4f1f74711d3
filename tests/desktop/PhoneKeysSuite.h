#pragma once
// Phone keys end to end on a Wayland backend: from the simulated phone's
// key line through the real fernwink and the compositor to the window with
// the focus (wev). Each backend's fixture is a ProgramRun, linked in its
// SetUp, with a KeyMap whose key 1 is A with Shift, 4 the left arrow,
// 5 a left click and 6 a move right, and tells:
//   Events next(count)        the next key and button events at the window
//   std::vector<std::string> autoLines()   the log lines of auto's choice
// and, for the click suite, waitForPointerOnWindow().
//   INSTANTIATE_TYPED_TEST_SUITE_P(Kde, PhoneKeysAtTheWindow, KdePhoneKeys);
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <signal.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "WevObserver.h"

namespace fw::e2e {

using PhoneEvents = std::vector<std::string>;

template <typename Fixture>
struct PhoneKeysAtTheWindow : Fixture {};
TYPED_TEST_SUITE_P(PhoneKeysAtTheWindow);

TYPED_TEST_P(PhoneKeysAtTheWindow, AutoPicksTheBackend) {
  this->phoneKeys("tap 4\n", 2);
  EXPECT_EQ(this->next(2), (PhoneEvents{test::pressed(KEY_LEFT), test::released(KEY_LEFT)}));
  // The log on standard error is UTF-8.
  for (const std::string& line : this->autoLines()) EXPECT_EQ(this->logCount(line), 1) << line;
}

TYPED_TEST_P(PhoneKeysAtTheWindow, ShiftAIsHeldUntilTheRelease) {
  this->phoneKeys("press 1\n", 1);
  EXPECT_EQ(this->next(3),
            (PhoneEvents{test::pressed(KEY_LEFTSHIFT), test::pressed(KEY_A), test::released(KEY_LEFTSHIFT)}));
  this->phoneKeys("release 1\n", 1);
  EXPECT_EQ(this->next(1), (PhoneEvents{test::released(KEY_A)}));
}

TYPED_TEST_P(PhoneKeysAtTheWindow, AnArrowIsHeldAsLongAsThePhoneKey) {
  this->phoneKeys("hold 4 1200\n", 2);
  EXPECT_EQ(this->next(2), (PhoneEvents{test::pressed(KEY_LEFT), test::released(KEY_LEFT)}));
}

TYPED_TEST_P(PhoneKeysAtTheWindow, AKeyHeldIsLetGoWhenThePhoneGoes) {
  this->phoneKeys("press 1\n", 1);
  ASSERT_EQ(this->next(3),
            (PhoneEvents{test::pressed(KEY_LEFTSHIFT), test::pressed(KEY_A), test::released(KEY_LEFTSHIFT)}));
  kill(this->phone->pid(), SIGKILL);
  this->phone->finish();
  ASSERT_TRUE(this->waitForLog("Verbindung verloren"));
  EXPECT_EQ(this->next(1), (PhoneEvents{test::released(KEY_A)}));
}

REGISTER_TYPED_TEST_SUITE_P(PhoneKeysAtTheWindow, AutoPicksTheBackend, ShiftAIsHeldUntilTheRelease,
                            AnArrowIsHeldAsLongAsThePhoneKey, AKeyHeldIsLetGoWhenThePhoneGoes);

template <typename Fixture>
struct PhoneClicksAtTheWindow : Fixture {};
TYPED_TEST_SUITE_P(PhoneClicksAtTheWindow);

TYPED_TEST_P(PhoneClicksAtTheWindow, AClickAfterAMoveReachesTheWindow) {
  this->phoneKeys("tap 6\n", 2);
  ASSERT_TRUE(this->waitForPointerOnWindow());
  this->phoneKeys("tap 5\n", 2);
  PhoneEvents buttons;
  while (buttons.size() < 2) {
    const PhoneEvents next = this->wev.take(1);
    if (next.empty()) break;
    if (next[0].rfind("button", 0) == 0) buttons.push_back(next[0]);
  }
  EXPECT_EQ(buttons, (PhoneEvents{"button 272 pressed", "button 272 released"}));
}

REGISTER_TYPED_TEST_SUITE_P(PhoneClicksAtTheWindow, AClickAfterAMoveReachesTheWindow);

}  // namespace fw::e2e
