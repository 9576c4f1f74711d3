#include "KdeFixture.h"

#include "linux/kde/KdeKeys.h"
#include "linux/kde/KdePointer.h"

namespace fw::kde::test {

void KdeFixture::SetUp() {
  ASSERT_TRUE(kwin.start()) << kwin.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  ASSERT_TRUE(wev.sawRaw("wl_keyboard] enter") || wev.waitFor("wl_keyboard] enter"))
      << "wev's keyboard never got the focus";
  connection = KdeConnection::open(report);
  ASSERT_EQ(connection->whyNoFakeInput(), "");
  keys = makeKdeKeys(connection, report);
  pointer = makeKdePointer(connection, report);
}

void KdeFixture::remakeKeys() {
  keys.reset();
  keys = makeKdeKeys(connection, report);
}

std::string KdeFixture::lostLine() const {
  return "failed Wayland: die Verbindung zum Compositor " + kwin.socket() + " ist abgebrochen";
}

// KWin's pointer starts at the middle of the screen, on wev's window.
fw::test::Point KdeFixture::pointerOnWindow(fw::test::Point& tracked) {
  move(1, 1);
  EXPECT_TRUE(wev.sawRaw("wl_pointer] enter") || wev.waitFor("wl_pointer] enter"))
      << "the pointer never reached wev's window";
  tracked = {2, 2};
  move(tracked.x, tracked.y);
  return lastMotion();
}

}  // namespace fw::kde::test
