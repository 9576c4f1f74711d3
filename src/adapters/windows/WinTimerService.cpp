#include "WinTimerService.h"

#include "platform/Timer.h"
#include "windows/LoopTimer.h"

namespace fw::windows {

WinTimerService::WinTimerService(MessageWindow& window) : window_(window) {}

WinTimerService::~WinTimerService() = default;

void WinTimerService::arm(Timer& timer, int intervalMs) {
  auto& loopTimer = timers_[&timer];
  if (!loopTimer) loopTimer = std::make_unique<LoopTimer>(window_, [&timer] { timer.tick(); });
  loopTimer->start(intervalMs);
}

// The Timer may be going away from inside its own tick: the LoopTimer
// runs its work from a copy, so it may go with it.
void WinTimerService::disarm(Timer& timer) { timers_.erase(&timer); }

void WinTimerService::blockingWait(int ms) {
  if (ms > 0) Sleep(static_cast<DWORD>(ms));
}

}  // namespace fw::windows
