#pragma once
// The program's timers on window timers of the message window: one
// one-shot LoopTimer per armed Timer, started anew at every arm(), which is
// exactly a fresh count. Ticks come while a box is shown, as the box's
// loop dispatches them too.
#include <memory>
#include <unordered_map>

#include "platform/TimerService.h"
#include "windows/LoopTimer.h"
#include "windows/MessageWindow.h"

namespace fw::windows {

class WinTimerService : public TimerService {
 public:
  explicit WinTimerService(MessageWindow& window) : window_(window) {}
  WinTimerService(const WinTimerService&) = delete;
  WinTimerService& operator=(const WinTimerService&) = delete;

  void arm(Timer& timer, int intervalMs) override;
  void disarm(Timer& timer) override;
  void blockingWait(int ms) override;

 private:
  MessageWindow& window_;
  std::unordered_map<Timer*, std::unique_ptr<LoopTimer>> timers_;
};

}  // namespace fw::windows
