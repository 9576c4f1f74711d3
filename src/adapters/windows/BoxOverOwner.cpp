#include "BoxOverOwner.h"

#include <algorithm>

namespace fw::windows {

namespace {

// Marks a box placed once: it is activated again whenever the user comes
// back to it, and may have been moved by then.
constexpr const wchar_t* kPlaced = L"FernwinkBoxPlaced";

bool isDialog(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  return lstrcmpW(className, L"#32770") == 0;
}

}  // namespace

POINT centredOver(HWND owner, SIZE frame) {
  RECT over{};
  GetWindowRect(owner, &over);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  const LONG left = over.left + (over.right - over.left - frame.cx) / 2;
  const LONG top = over.top + (over.bottom - over.top - frame.cy) / 2;
  return {std::max(area.left, std::min(left, area.right - frame.cx)),
          std::max(area.top, std::min(top, area.bottom - frame.cy))};
}

BoxOverOwner::BoxOverOwner(HWND owner) {
  if (owner) hook_ = SetWindowsHookExW(WH_CBT, activated, nullptr, GetCurrentThreadId());
}

BoxOverOwner::~BoxOverOwner() {
  if (hook_) UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK BoxOverOwner::activated(int code, WPARAM wParam, LPARAM lParam) {
  const auto window = reinterpret_cast<HWND>(wParam);
  const HWND owner = code == HCBT_ACTIVATE ? GetWindow(window, GW_OWNER) : nullptr;
  if (owner && isDialog(window) && !GetPropW(window, kPlaced)) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const POINT at = centredOver(owner, {frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetPropW(window, kPlaced, reinterpret_cast<HANDLE>(1));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace fw::windows
