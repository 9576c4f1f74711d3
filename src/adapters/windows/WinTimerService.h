#pragma once
// The program's timers on window timers of the message window: one
// one-shot LoopTimer per armed Timer, started anew at every arm(), which is
// exactly a fresh count. Ticks come while a box is shown, as the box's
// loop dispatches them too. Free of windows.h, whose macros bear the
// names of the core's virtual keys, so that it goes beside the core.
#include <memory>
#include <unordered_map>

#include "platform/TimerService.h"

namespace fw::windows {

class LoopTimer;
class MessageWindow;

class WinTimerService : public TimerService {
 public:
  explicit WinTimerService(MessageWindow& window);
  ~WinTimerService() override;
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
