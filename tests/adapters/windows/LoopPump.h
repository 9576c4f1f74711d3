#pragma once
// Runs the thread's message loop for a while, or until something has
// happened, as the program's loop (and a box's) would. Time is the steady
// clock's: wine's tick count follows its server, which a loaded machine
// delays.
#include <windows.h>

#include <chrono>
#include <functional>

namespace fw::windows::test {

inline void pumpOnce(DWORD waitMs) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

inline void pumpFor(int ms) {
  using namespace std::chrono;
  const auto end = steady_clock::now() + milliseconds(ms);
  for (auto now = steady_clock::now(); now < end; now = steady_clock::now())
    pumpOnce(static_cast<DWORD>(duration_cast<milliseconds>(end - now).count() + 1));
}

// True when `done` came true within `timeoutMs`.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  using namespace std::chrono;
  const auto end = steady_clock::now() + milliseconds(timeoutMs);
  while (!done()) {
    if (steady_clock::now() > end) return false;
    pumpOnce(5);
  }
  return true;
}

}  // namespace fw::windows::test
