#include "SystemCloses.h"

#include <commctrl.h>

#include <cstdio>

#include "SingleInstance.h"
#include "wintext/StandardError.h"

namespace fw::windesktop {

namespace {

constexpr UINT_PTR kSubclassId = 0xF3E1;

// Ends a box the start shows (a message box or a file dialog of this
// thread): its own close, as its Esc or close box would.
BOOL CALLBACK closeBox(HWND window, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

SystemCloses::SystemCloses(HWND mainWindow, std::function<void()> close, std::function<void()> end,
                           std::function<bool()> ended, std::function<void()> raise)
    : window_(mainWindow),
      close_(std::move(close)),
      end_(std::move(end)),
      ended_(std::move(ended)),
      raise_(std::move(raise)) {
  if (!SetWindowSubclass(window_, procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    windows::printErrorLine("fernwink: das Ende der Sitzung bleibt ungehört (Fehler " + std::to_string(GetLastError()) +
                            ")");
}

SystemCloses::~SystemCloses() {
  if (!IsWindow(window_)) return;
  KillTimer(window_, kSubclassId);
  RemoveWindowSubclass(window_, procedure, kSubclassId);
}

void SystemCloses::started() {
  starting_ = false;
  KillTimer(window_, kSubclassId);
  if (closeAsked_) close_();
}

// A box of the start may not be shown yet when the close comes (it is, a
// moment later, and would then wait for the user), and one box may follow
// another: until the start is over, every box of it is closed as it shows.
void SystemCloses::closeDuringStart() {
  closeAsked_ = true;
  EnumThreadWindows(GetCurrentThreadId(), closeBox, 0);
  SetTimer(window_, kSubclassId, kBoxCloseRetryMs, [](HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), closeBox, 0);
  });
}

void SystemCloses::endBeforeSessionEnds() {
  end_();
  // The end goes on in timers and the phone's answer: the loop runs here
  // until it is done, since the process may end as soon as this message
  // returns. The quit that ends the program is kept for its own loop.
  const ULONGLONG deadline = GetTickCount64() + kSessionEndWaitMs;
  bool quit = false;
  int exitCode = 0;
  while (!quit && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG msg;
    while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        exitCode = static_cast<int>(msg.wParam);
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (quit) PostQuitMessage(exitCode);
  else if (!ended_()) windows::printErrorLine("fernwink: die Sitzung endet, bevor das Programm fertig beendet ist");
}

bool SystemCloses::handle(UINT message, WPARAM wParam, LRESULT& result) {
  if (message == SingleInstance::raiseMessage()) {
    raise_();
    result = 0;
    return true;
  }
  switch (message) {
    case WM_QUERYENDSESSION:
      // The program never holds the session up: what it keeps is written
      // at WM_ENDSESSION.
      result = TRUE;
      return true;
    case WM_ENDSESSION:
      // After this message returns the system may end the process at any
      // moment, so the end is done within it. During the start the end
      // follows the start, which this message must not hold up.
      if (wParam) starting_ ? end_() : endBeforeSessionEnds();
      result = 0;
      return true;
    case WM_CLOSE:
      if (!starting_) return false;
      closeDuringStart();
      result = 0;
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK SystemCloses::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  LRESULT result = 0;
  if (reinterpret_cast<SystemCloses*>(self)->handle(message, wParam, result)) return result;
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace fw::windesktop
