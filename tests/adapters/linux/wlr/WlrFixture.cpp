#include "WlrFixture.h"

#include <linux/input-event-codes.h>

#include "linux/wlr/WlrKeys.h"
#include "linux/wlr/WlrPointer.h"

namespace fw::wlr::test {

namespace {
constexpr std::uint8_t kMarkerVk = 0x87;  // VK_F24, a key no test strikes
constexpr unsigned kMarkerKey = KEY_F24;
}  // namespace

void WlrFixture::SetUp() {
  ASSERT_TRUE(sway.start()) << sway.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  connection = WaylandConnection::open(report);
  ASSERT_EQ(connection->whyNoVirtualInput(), "");
  keys = makeWlrKeys(connection, report);
  pointer = makeWlrPointer(connection, report);
  ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "the virtual keyboard never reached wev";
}

Events WlrFixture::seen() {
  down(kMarkerVk);
  up(kMarkerVk);
  Events events = wev.eventsBefore(pressed(kMarkerKey));
  wev.eventsBefore(released(kMarkerKey));
  return events;
}

std::string pressed(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " pressed"; }
std::string released(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " released"; }

}  // namespace fw::wlr::test
