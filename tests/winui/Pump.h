#pragma once
// Lets the view draw what the model changed: the messages it posted to
// itself, and those the system sent meanwhile.
#include <windows.h>

#include "FormWindow.h"

namespace fw::winui::testing {

inline void pump() {
  for (int i = 0; i < 3; ++i) runWaitingMessages();
}

inline std::wstring windowText(HWND hwnd) {
  wchar_t text[1024] = {};
  GetWindowTextW(hwnd, text, 1024);
  return text;
}

}  // namespace fw::winui::testing
