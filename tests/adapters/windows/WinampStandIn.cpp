// A stand-in for the media player's command window, in a process of its
// own: a top-level window of class "Winamp v1.x" that writes the
// identifier of every WM_COMMAND it gets as one line of the file RECORD.
//   fernwink-test-winamp RECORD [SLOW_ID [DELAY_MS]]
// A command SLOW_ID is handled only after DELAY_MS (4000 unless given), as
// by a player that is busy or hangs.
// The window closes on WM_CLOSE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

FILE* record = nullptr;
WPARAM slowId = 0;
DWORD delay = 4000;

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (slowId != 0 && wParam == slowId) Sleep(delay);
      std::fprintf(record, "%llu %lld\n", static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
      std::fflush(record);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fernwink-test-winamp RECORD [SLOW_ID [DELAY_MS]]\n");
    return 2;
  }
  record = _wfopen(argv[1], L"wb");
  if (!record) return 1;
  if (argc > 2) slowId = static_cast<WPARAM>(std::wcstoul(argv[2], nullptr, 10));
  if (argc > 3) delay = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10));
  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"Winamp v1.x";
  if (!RegisterClassW(&wc)) return 1;
  // The title is any: the window is found by its class.
  if (!CreateWindowExW(0, wc.lpszClassName, L"1. Stand-in - Winamp", WS_OVERLAPPEDWINDOW, 0, 0, 275, 116, nullptr,
                       nullptr, wc.hInstance, nullptr))
    return 1;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  std::fclose(record);
  return 0;
}
