#pragma once
// A visible window of the test's own that holds the focus and records the
// keyboard, mouse and system-command messages it gets, as wine delivers
// them to a Windows program.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace fw::test {

struct SeenMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class ObserverWindow {
 public:
  // At (x, y) on the screen, `width` by `height`, in front and focused.
  ObserverWindow(int x, int y, int width, int height);
  ~ObserverWindow();
  ObserverWindow(const ObserverWindow&) = delete;
  ObserverWindow& operator=(const ObserverWindow&) = delete;

  HWND handle() const { return hwnd_; }
  bool focused() const;

  // Messages of these kinds seen so far; others are not kept.
  const std::vector<SeenMessage>& seen() const { return seen_; }
  void clear() { seen_.clear(); }

 private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);

  HWND hwnd_ = nullptr;
  std::vector<SeenMessage> seen_;
};

// Dispatches (and translates) this thread's messages until `done` holds or
// `milliseconds` have passed; true when `done` held.
bool pumpUntil(const std::function<bool()>& done, DWORD milliseconds = 2000);
// Dispatches for `milliseconds`, for what should not come.
void pumpFor(DWORD milliseconds);

}  // namespace fw::test
