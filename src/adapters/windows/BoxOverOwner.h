#pragma once
// A message box centred over the window that owns it, as a toolkit's box
// is over its parent: the system centres it on the owner's monitor
// instead, which is over the window only while the window is centred there.
// While alive, each box this thread opens is moved so when first activated.
#include <windows.h>

namespace fw::windows {

class BoxOverOwner {
 public:
  explicit BoxOverOwner(HWND owner);
  ~BoxOverOwner();
  BoxOverOwner(const BoxOverOwner&) = delete;
  BoxOverOwner& operator=(const BoxOverOwner&) = delete;

 private:
  static LRESULT CALLBACK activated(int code, WPARAM wParam, LPARAM lParam);
  HHOOK hook_ = nullptr;
};

// Where a frame of the given size goes centred over `owner`, kept within
// the work area of the owner's monitor.
POINT centredOver(HWND owner, SIZE frame);

}  // namespace fw::windows
