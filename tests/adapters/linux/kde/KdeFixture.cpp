#include "KdeFixture.h"

#include <linux/input-event-codes.h>

#include "linux/kde/KdeKeys.h"
#include "linux/kde/KdePointer.h"

namespace fw::kde::test {

namespace {
constexpr std::uint8_t kMarkerVk = 0x87;  // VK_F24, a key no test strikes
constexpr unsigned kMarkerKey = KEY_F24;
}  // namespace

void KdeFixture::SetUp() {
  ASSERT_TRUE(kwin.start()) << kwin.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  ASSERT_TRUE(wev.sawRaw("wl_keyboard] enter") || wev.waitFor("wl_keyboard] enter")) << "wev's keyboard never got the focus";
  connection = KdeConnection::open(report);
  ASSERT_EQ(connection->whyNoFakeInput(), "");
  keys = makeKdeKeys(connection, report);
  pointer = makeKdePointer(connection, report);
}

Events KdeFixture::seen() {
  down(kMarkerVk);
  up(kMarkerVk);
  Events events = wev.eventsBefore(pressed(kMarkerKey));
  wev.eventsBefore(released(kMarkerKey));
  return events;
}

std::string pressed(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " pressed"; }
std::string released(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " released"; }

}  // namespace fw::kde::test
