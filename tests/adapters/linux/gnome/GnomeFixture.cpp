#include "GnomeFixture.h"

#include <linux/input-event-codes.h>

#include "linux/gnome/GnomeKeys.h"
#include "linux/gnome/GnomePointer.h"

namespace fw::gnome::test {

namespace {
constexpr std::uint8_t kMarkerVk = 0x87;  // VK_F24, a key no test strikes
constexpr unsigned kMarkerKey = KEY_F24;
constexpr std::uint8_t kWarmingVk = 0x86;  // VK_F23, another one
}  // namespace

void GnomeFixture::SetUp() {
  ASSERT_TRUE(mutter.start()) << mutter.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  session = MutterSession::open(report);
  keys = makeGnomeKeys(session, report);
  pointer = makeGnomePointer(session, report);
  // A headless mutter has no keyboard until the session's first key makes
  // its virtual one; that key may reach no window, the ones after it do.
  // Not the marker: its press, when it arrives, must not end what seen()
  // gathers later.
  down(kWarmingVk);
  up(kWarmingVk);
  ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "the virtual keyboard never reached wev";
  seen();
}

void GnomeFixture::TearDown() {
  keys.reset();
  pointer.reset();
  session.reset();
}

Events GnomeFixture::seen() {
  down(kMarkerVk);
  up(kMarkerVk);
  Events events = wev.eventsBefore(pressed(kMarkerKey));
  wev.eventsBefore(released(kMarkerKey));
  return events;
}

std::string pressed(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " pressed"; }
std::string released(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " released"; }

}  // namespace fw::gnome::test
