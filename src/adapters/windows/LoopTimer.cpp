#include "LoopTimer.h"

#include <map>

namespace fw::windows {
namespace {

// The timers by id, on the loop's thread only. A timer message may still
// come for a timer that has gone: it finds no entry and is dropped. Ids
// start high, away from the small ids other code gives its own SetTimer
// calls on the same window.
std::map<UINT_PTR, LoopTimer*>& liveTimers() {
  static std::map<UINT_PTR, LoopTimer*> timers;
  return timers;
}

UINT_PTR nextId() {
  static UINT_PTR id = 0x46570000;
  return ++id;
}

}  // namespace

LoopTimer::LoopTimer(MessageWindow& window, std::function<void()> onExpired)
    : hwnd_(window.handle()), id_(nextId()), onExpired_(std::move(onExpired)) {
  liveTimers()[id_] = this;
}

LoopTimer::~LoopTimer() {
  stop();
  liveTimers().erase(id_);
}

void LoopTimer::start(int ms) {
  active_ = true;
  // SetTimer with the same id replaces the running timer and counts anew.
  SetTimer(hwnd_, id_, static_cast<UINT>(ms < 0 ? 0 : ms), &LoopTimer::expired);
}

void LoopTimer::stop() {
  if (!active_) return;
  active_ = false;
  KillTimer(hwnd_, id_);
}

void CALLBACK LoopTimer::expired(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // Window timers repeat; these fire once.
  KillTimer(hwnd, id);
  const auto found = liveTimers().find(id);
  if (found == liveTimers().end() || !found->second->active_) return;
  LoopTimer& timer = *found->second;
  timer.active_ = false;
  // A copy: the work may destroy the timer.
  const std::function<void()> work = timer.onExpired_;
  if (work) work();
}

}  // namespace fw::windows
