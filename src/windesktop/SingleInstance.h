#pragma once
// One Fernwink at a time for a program folder: two would fight over the
// serial port, and the one that ends last would write its config.ini and
// lastkm.kmap over what the other saved. The first start locks the lock
// file in the folder itself, whatever the session and however the folder
// is spelt, and leaves its main window's handle in it (and in a mapping
// named after the folder); a second start finds the lock taken, asks that
// window to show itself, and ends. The system gives the lock back when
// the process ends, however it ends. A folder that cannot hold the lock
// file is locked by a mutex named after the folder instead, which keeps
// out a second start of the same session that spells the folder alike.
#include <windows.h>

#include <string>

namespace fw::windesktop {

class SingleInstance {
 public:
  static constexpr const char* kLockFileName = "fernwink.lock";

  // `folder`: the program folder as the core holds it (ANSI bytes).
  explicit SingleInstance(const std::string& folder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the only instance for the folder.
  bool claimed() const { return claimed_; }
  // Why the folder could not hold the lock; empty when it does.
  const std::string& folderLockProblem() const { return folderLockProblem_; }
  // For the first: the window a later start asks to show itself.
  void publish(HWND mainWindow);
  // For a later start: asks the running instance to show its window; true
  // when its window was there to be asked.
  bool raiseRunning();

  // The message a later start posts to the first one's main window.
  static UINT raiseMessage();

 private:
  enum class Claim { Held, Taken, Unusable };
  Claim claimLockFile();
  void claimMutex();
  HWND runningWindow() const;

  std::wstring name_;
  std::wstring lockPath_;
  std::string folderLockProblem_;
  HANDLE lockFile_ = INVALID_HANDLE_VALUE;
  bool lockWritable_ = false;
  HANDLE mutex_ = nullptr;
  HANDLE shared_ = nullptr;
  bool claimed_ = false;
};

// The kernel object name for a folder: case and separators as the file
// system treats them alike, no `\` (which names a namespace).
std::wstring instanceName(const std::string& folder);

}  // namespace fw::windesktop
