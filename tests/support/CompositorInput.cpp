#include "CompositorInput.h"

#include <linux/input-event-codes.h>

#include <chrono>
#include <regex>
#include <thread>

namespace fw::test {

namespace {
constexpr std::uint8_t kMarkerVk = 0x87;  // VK_F24, a key no test strikes
constexpr unsigned kMarkerKey = KEY_F24;

Point lastMotionIn(const Events& events) {
  static const std::regex motion(R"(motion (-?\d+) (-?\d+))");
  Point at{-1, -1};
  std::smatch m;
  for (const auto& e : events)
    if (std::regex_match(e, m, motion)) at = {std::stoi(m[1]), std::stoi(m[2])};
  return at;
}
}  // namespace

Events CompositorInput::seen() {
  down(kMarkerVk);
  up(kMarkerVk);
  Events events = wev.eventsBefore(pressed(kMarkerKey));
  wev.eventsBefore(released(kMarkerKey));
  return events;
}

void CompositorInput::pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Point CompositorInput::pointerOnWindow(Point& tracked) {
  move(400, 300);
  EXPECT_TRUE(wev.sawRaw("wl_pointer] enter") || wev.waitFor("wl_pointer] enter"))
      << "the pointer never reached wev's window";
  tracked = {401, 301};
  move(tracked.x, tracked.y);
  return lastMotion();
}

Point CompositorInput::lastMotion() { return lastMotionIn(seen()); }

Events buttonsOf(const Events& events) {
  Events buttons;
  for (const auto& e : events)
    if (e.rfind("button ", 0) == 0) buttons.push_back(e);
  return buttons;
}

}  // namespace fw::test
