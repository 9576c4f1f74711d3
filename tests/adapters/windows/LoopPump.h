#pragma once
// Runs the thread's message loop for a while, or until something has
// happened, as the program's loop (and a box's) would.
#include <windows.h>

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
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  for (ULONGLONG now; (now = GetTickCount64()) < end;) pumpOnce(static_cast<DWORD>(end - now));
}

// True when `done` came true within `timeoutMs`.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  while (!done()) {
    if (GetTickCount64() > end) return false;
    pumpOnce(5);
  }
  return true;
}

}  // namespace fw::windows::test
