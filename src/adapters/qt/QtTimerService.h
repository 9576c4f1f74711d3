#pragma once
// The program's timers on QTimer: one single-shot QTimer per armed Timer,
// started anew at every arm(), which is exactly a fresh count.
#include <QObject>
#include <QTimer>
#include <unordered_map>

#include "platform/TimerService.h"

namespace fw::qt {

class QtTimerService : public TimerService {
 public:
  // Below this interval a tick needs millisecond accuracy (key repeat,
  // mouse moves); longer waits (time-outs) may be coarse.
  static constexpr int kPreciseBelowMs = 2000;

  QtTimerService() = default;
  QtTimerService(const QtTimerService&) = delete;
  QtTimerService& operator=(const QtTimerService&) = delete;

  void arm(Timer& timer, int intervalMs) override;
  void disarm(Timer& timer) override;
  void blockingWait(int ms) override;

 private:
  QTimer* timerFor(Timer& timer);

  // Parent of every QTimer: they go with the service.
  QObject owner_;
  std::unordered_map<Timer*, QTimer*> timers_;
};

}  // namespace fw::qt
