#pragma once
// One Fernwink at a time for a program folder: two would fight over the
// serial port, and the one that ends last would write its config.ini and
// lastkm.kmap over what the other saved. The first start holds a mutex
// named after the folder and leaves its main window's handle beside it; a
// second start finds the mutex taken, asks that window to show itself,
// and ends.
#include <windows.h>

#include <string>

namespace fw::windesktop {

class SingleInstance {
 public:
  // `folder`: the program folder as the core holds it (ANSI bytes).
  explicit SingleInstance(const std::string& folder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the only instance for the folder.
  bool claimed() const { return claimed_; }
  // For the first: the window a later start asks to show itself.
  void publish(HWND mainWindow);
  // For a later start: asks the running instance to show its window; true
  // when its window was there to be asked.
  bool raiseRunning();

  // The message a later start posts to the first one's main window.
  static UINT raiseMessage();

 private:
  std::wstring name_;
  HANDLE mutex_ = nullptr;
  HANDLE shared_ = nullptr;
  bool claimed_ = false;
};

// The kernel object name for a folder: case and separators as the file
// system treats them alike, no `\` (which names a namespace).
std::wstring instanceName(const std::string& folder);

}  // namespace fw::windesktop
