#pragma once
// The program's one message-only window on the thread that runs the
// message loop. Every Win32 adapter that hears of things by window
// messages (timers, the tray's callback, finished I/O) registers its
// message here, and work that finishes on another thread (overlapped
// serial reads, WinHTTP callbacks) is posted here, so that the core is
// only ever called from the loop's thread, one event at a time.
#include <windows.h>

#include <functional>
#include <map>
#include <mutex>
#include <deque>

namespace fw::windows {

class MessageWindow {
 public:
  using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

  MessageWindow();
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  HWND handle() const { return hwnd_; }

  // A message number of its own for a new listener (WM_APP and above).
  UINT newMessage();
  void listen(UINT message, Handler handler);
  void forget(UINT message);

  // Runs `work` on the loop's thread at its next turn. Safe from any
  // thread; work posted after the window has gone is dropped.
  void post(std::function<void()> work);

  // Runs what was posted so far (also done by the loop).
  void runPosted();

 private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM, LPARAM);

  HWND hwnd_ = nullptr;
  UINT nextMessage_ = WM_APP + 1;
  std::map<UINT, Handler> handlers_;
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
};

// Dispatches messages until WM_QUIT; returns its exit code.
int runMessageLoop();

}  // namespace fw::windows
