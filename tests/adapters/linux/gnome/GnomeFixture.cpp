#include "GnomeFixture.h"

#include <cmath>
#include <regex>

#include "EventLoop.h"
#include "linux/gnome/GnomeKeys.h"
#include "linux/gnome/GnomePointer.h"

namespace fw::gnome::test {

namespace {
constexpr std::uint8_t kWarmingVk = 0x86;  // VK_F23, a key no test strikes
const char* const kSession = "/org/gnome/Mutter/RemoteDesktop/Session/u1";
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

Events GnomeFixture::usingLines() const {
  return {std::string("using GNOME: Sitzung ") + kSession + " von org.gnome.Mutter.RemoteDesktop",
          "using Tastatur: NotifyKeyboardKeycode von org.gnome.Mutter.RemoteDesktop"};
}

void GnomeFixture::remakeKeys() {
  keys.reset();
  keys = makeGnomeKeys(session, report);
}

void GnomeFixture::stopCompositor() {
  mutter.stop();
  fw::test::spin(300);
}

std::string GnomeFixture::lostLine() const {
  return std::string("failed GNOME: die Fernsteuerungssitzung ") + kSession + " ist beendet (";
}

void GnomeFixture::pause(int ms) { fw::test::spin(ms); }

// A move on its own: mutter speeds up moves that come close together,
// and hands a client the motion at its next frame, after the keys sent
// at the same time.
void GnomeFixture::move(int x, int y) {
  fw::test::spin(50);
  pointer->setPosition(x, y);
  fw::test::spin(50);
}

fw::test::Point GnomeFixture::pointerOnWindow(fw::test::Point& tracked) {
  move(400, 300);
  EXPECT_TRUE(wev.waitFor("wl_pointer] enter")) << "the pointer never reached wev's window";
  move(401, 301);
  seen();
  // The pointer enters at a fractional place and mutter's first move
  // from there lands on a whole pixel: the moves measured start after it.
  tracked = {400, 300};
  move(tracked.x, tracked.y);
  return lastMotion();
}

// Where wev's window saw the pointer last, to the nearest pixel: the
// window's place under mutter's pointer is a fraction off a whole pixel
// (96.996094 for 97), which wev's short event lines would cut off.
fw::test::Point GnomeFixture::lastMotion() {
  seen();
  static const std::regex motion(R"(wl_pointer\] motion: .*x, y: (-?[\d.]+), (-?[\d.]+))");
  std::smatch m;
  const auto& raw = wev.raw();
  for (auto it = raw.rbegin(); it != raw.rend(); ++it)
    if (std::regex_search(*it, m, motion))
      return {static_cast<int>(std::lround(std::stod(m[1]))), static_cast<int>(std::lround(std::stod(m[2])))};
  return {-1, -1};
}

}  // namespace fw::gnome::test
