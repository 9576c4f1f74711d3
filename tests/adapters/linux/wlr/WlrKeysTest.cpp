#include <linux/input-event-codes.h>

#include <chrono>
#include <thread>

#include "WlrFixture.h"

namespace fw::wlr::test {
namespace {

constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;

struct WlrKeysTest : WlrFixture {};

TEST_F(WlrKeysTest, ShiftedKeyComesInTheOrderSent) {
  down(0x10);
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_A), released(KEY_LEFTSHIFT)}));
}

}  // namespace
}  // namespace fw::wlr::test
