#pragma once

namespace fw {

class Timer;

// Schedules the ticks of the program's timers: a virtual clock in tests, the
// toolkit's timers in the desktop program.
class TimerService {
 public:
  virtual ~TimerService() = default;
  // Starts a fresh count: the timer ticks `intervalMs` from now, replacing
  // any tick it had pending.
  virtual void arm(Timer& timer, int intervalMs) = 0;
  virtual void disarm(Timer& timer) = 0;
  // A wait of the program's own that blocks the user-interface thread: no
  // timer ticks and no received data are handled meanwhile.
  virtual void blockingWait(int ms) = 0;
};

}  // namespace fw
