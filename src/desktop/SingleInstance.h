#pragma once
// One Fernwink at a time for a program folder: two would fight over the
// serial port, and the one that ends last would write its config.ini and
// lastkm.kmap over what the other saved. The first start locks the lock
// file in the folder itself, whatever runtime folder it sees, and listens
// on a socket in its runtime folder whose path it leaves in the lock file;
// a second start finds the lock taken, asks the first to show its window,
// and ends. A folder that cannot hold the lock file is locked in the
// runtime folder instead, which keeps out a second start that sees the
// same runtime folder.
#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "LockFile.h"

namespace fw::desktop {

class SingleInstance {
 public:
  static constexpr const char* kLockFileName = "fernwink.lock";

  // `runtimeFolder` holds the socket (the user's XDG_RUNTIME_DIR as a
  // rule), and the lock when the program folder cannot.
  SingleInstance(const std::string& programFolder, const QString& runtimeFolder);
  ~SingleInstance();

  // True when this is the only instance for the folder: it now holds the
  // lock, and `onRaise` runs whenever a later start asks for the window.
  bool claim(std::function<void()> onRaise);
  // For a later start: asks the running instance to show its window; true
  // when it answered.
  bool raiseRunning();
  // After a claim: why the program folder could not hold the lock; empty
  // when it does.
  const std::string& folderLockProblem() const { return folderLockProblem_; }

 private:
  bool claimInRuntimeFolder();
  void listen();

  std::string folderLockPath_;
  std::string runtimeLockPath_;
  QString socketPath_;
  // The running instance's socket, as its lock file names it.
  QString runningSocketPath_;
  std::string folderLockProblem_;
  LockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> onRaise_;
};

// The user's runtime folder for the socket.
QString runtimeFolder();

}  // namespace fw::desktop
