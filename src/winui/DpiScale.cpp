#include "DpiScale.h"

namespace fw::winui {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up once: a program linked against it would not start where
// user32 lacks it.
GetDpiForWindowFunction getDpiForWindow() {
  static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return function;
}

}  // namespace

int windowDpi(HWND hwnd) {
  if (const auto function = getDpiForWindow())
    if (const UINT dpi = function(hwnd)) return static_cast<int>(dpi);
  HDC dc = GetDC(hwnd);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(hwnd, dc);
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace fw::winui
