#pragma once
// What the system asks of the main window beyond the view's own handling:
// the end of the session (WM_QUERYENDSESSION, WM_ENDSESSION) is the
// program's end, which no box or link holds up: the phone is disconnected,
// held keys are let go of and config.ini and lastkm.kmap are written before
// the system ends the process; a close of the window asked for while the
// start still shows a box waits for the start to end; a later start's
// request shows the window.
#include <windows.h>

#include <functional>

namespace fw::windesktop {

class SystemCloses {
 public:
  // `close`: the program's close request; `end`: the system's request to
  // end; `ended`: whether the program is done; `raise`: shows the main
  // window.
  SystemCloses(HWND mainWindow, std::function<void()> close, std::function<void()> end,
               std::function<bool()> ended, std::function<void()> raise);
  // The longest the session's end waits for the close (the phone's
  // disconnect answer among it); Windows gives a program about 5 s.
  static constexpr ULONGLONG kSessionEndWaitMs = 4000;
  ~SystemCloses();
  SystemCloses(const SystemCloses&) = delete;
  SystemCloses& operator=(const SystemCloses&) = delete;

  // The start is over: a close asked for meanwhile goes ahead now.
  void started();

 private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  // True when the message was handled here.
  bool handle(UINT message, WPARAM wParam, LRESULT& result);
  void closeDuringStart();
  void endBeforeSessionEnds();

  static constexpr UINT kBoxCloseRetryMs = 100;

  HWND window_;
  std::function<void()> close_;
  std::function<void()> end_;
  std::function<bool()> ended_;
  std::function<void()> raise_;
  bool starting_ = true;
  bool closeAsked_ = false;
};

}  // namespace fw::windesktop
