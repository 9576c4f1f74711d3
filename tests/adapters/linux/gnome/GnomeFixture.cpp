#include "GnomeFixture.h"

#include <linux/input-event-codes.h>

#include "EventLoop.h"
#include "linux/gnome/GnomeKeys.h"
#include "linux/gnome/GnomePointer.h"

namespace fw::gnome::test {

namespace {
constexpr std::uint8_t kMarkerVk = 0x87;  // VK_F24, a key no test strikes
constexpr unsigned kMarkerKey = KEY_F24;
}  // namespace

void GnomeFixture::SetUp() {
  ASSERT_TRUE(mutter.start()) << mutter.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  session = MutterSession::open(report);
  keys = makeGnomeKeys(session, report);
  pointer = makeGnomePointer(session, report);
  // A headless mutter has no keyboard until the session's first key makes
  // its virtual one; that key reaches no window, the ones after it do.
  down(kMarkerVk);
  up(kMarkerVk);
  ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "the virtual keyboard never reached wev";
  fw::test::spin(200);
  seen();
}

void GnomeFixture::TearDown() {
  keys.reset();
  pointer.reset();
  session.reset();
}

Events GnomeFixture::seen() {
  fw::test::spin(20);
  down(kMarkerVk);
  up(kMarkerVk);
  Events events = wev.eventsBefore(pressed(kMarkerKey));
  wev.eventsBefore(released(kMarkerKey));
  return events;
}

std::string pressed(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " pressed"; }
std::string released(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " released"; }

}  // namespace fw::gnome::test
