#pragma once
// Virtual time: timers fire only when the test advances the clock, in order
// of due time, ties in the order they were started.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/TimerService.h"

namespace fw::fake {

class VirtualClock : public TimerService {
 public:
  void arm(Timer& timer, int intervalMs) override;
  void disarm(Timer& timer) override;
  // Time passes without any tick.
  void blockingWait(int ms) override { now_ += ms; }

  // Runs `event` once, `ms` from now, in due order with the timers' ticks
  // (something of the outside world at a set time: a box held open sees it).
  void schedule(int ms, std::function<void()> event);

  // Fires every tick due within the next `ms`; a handler may advance the
  // clock itself (a box left open), and time never runs backwards. When
  // `until` turns true after a tick, time stops there.
  void advance(std::int64_t ms, const std::function<bool()>& until = {});
  std::int64_t now() const { return now_; }

 private:
  struct Armed {
    std::int64_t due;
    std::uint64_t order;
    Timer* timer;  // or, when null, an event
    std::function<void()> event;
  };
  std::int64_t now_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Armed> armed_;
};

}  // namespace fw::fake
