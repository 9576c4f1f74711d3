#pragma once
// A one-shot timer of the loop's thread (SetTimer on the message window):
// its work runs from the message loop, or from a box's, never inside
// another handler. Timer messages come after input and painting, so work
// that goes on over several turns leaves the window answering.
#include <windows.h>

#include <functional>

#include "windows/MessageWindow.h"

namespace fw::windows {

class LoopTimer {
 public:
  LoopTimer(MessageWindow& window, std::function<void()> onExpired);
  ~LoopTimer();
  LoopTimer(const LoopTimer&) = delete;
  LoopTimer& operator=(const LoopTimer&) = delete;

  // A fresh count of `ms` (at least the system's minimum, 10 ms),
  // replacing one that runs.
  void start(int ms);
  void stop();
  bool active() const { return active_; }

 private:
  static void CALLBACK expired(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

  HWND hwnd_;
  UINT_PTR id_;
  std::function<void()> onExpired_;
  bool active_ = false;
};

}  // namespace fw::windows
