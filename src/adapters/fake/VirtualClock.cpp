#include "VirtualClock.h"

#include <algorithm>

#include "platform/Timer.h"

namespace fw::fake {

void VirtualClock::arm(Timer& timer, int intervalMs) {
  disarm(timer);
  armed_.push_back({now_ + intervalMs, nextOrder_++, &timer, {}});
}

void VirtualClock::schedule(int ms, std::function<void()> event) {
  armed_.push_back({now_ + ms, nextOrder_++, nullptr, std::move(event)});
}

void VirtualClock::disarm(Timer& timer) {
  armed_.erase(std::remove_if(armed_.begin(), armed_.end(),
                              [&](const Armed& a) { return a.timer == &timer; }),
               armed_.end());
}

void VirtualClock::advance(std::int64_t ms, const std::function<bool()>& until) {
  const std::int64_t target = now_ + ms;
  for (;;) {
    auto next = std::min_element(armed_.begin(), armed_.end(), [](const Armed& a, const Armed& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == armed_.end() || next->due > target) break;
    now_ = std::max(now_, next->due);
    Timer* timer = next->timer;
    const std::function<void()> event = std::move(next->event);
    armed_.erase(next);
    if (timer)
      timer->tick();
    else
      event();
    if (until && until()) return;
  }
  now_ = std::max(now_, target);
}

}  // namespace fw::fake
