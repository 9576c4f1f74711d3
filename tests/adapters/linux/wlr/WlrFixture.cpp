#include "WlrFixture.h"

#include <linux/input-event-codes.h>

#include "linux/wlr/WlrKeys.h"
#include "linux/wlr/WlrPointer.h"

namespace fw::wlr::test {

void WlrFixture::SetUp() {
  ASSERT_TRUE(sway.start()) << sway.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  connection = WaylandConnection::open(report);
  ASSERT_EQ(connection->whyNoVirtualInput(), "");
  keys = makeWlrKeys(connection, report);
  pointer = makeWlrPointer(connection, report);
  ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "the virtual keyboard never reached wev";
}

Events WlrFixture::usingLines() const { return {"using Tastatur: zwp_virtual_keyboard_v1 auf " + sway.socket()}; }

// Fernwink's own keymap has every key of the table, media and OEM keys too.
std::vector<fw::test::KeyCase> WlrFixture::extraKeys() const {
  return {{0xE2, 0, KEY_102ND}, {0x5B, 0, KEY_LEFTMETA}, {0xAF, 0, KEY_VOLUMEUP}, {0xB3, 0, KEY_PLAYPAUSE},
          {0x7C, 0, KEY_F13}};
}

void WlrFixture::remakeKeys() {
  keys.reset();
  keys = makeWlrKeys(connection, report);
}

std::string WlrFixture::lostLine() const {
  return "failed Wayland: die Verbindung zum Compositor " + sway.socket() + " ist abgebrochen";
}

}  // namespace fw::wlr::test
