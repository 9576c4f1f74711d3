#pragma once
// One Fernwink at a time for a program folder: two would fight over the
// serial port, and the one that ends last would write its config.ini and
// lastkm.kmap over what the other saved. The first start holds a lock named
// after the folder and listens beside it; a second start finds the lock
// taken, asks the first to show its window, and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace fw::desktop {

class SingleInstance {
 public:
  // `runtimeFolder` holds the lock and the socket (the user's
  // XDG_RUNTIME_DIR as a rule).
  SingleInstance(const std::string& programFolder, const QString& runtimeFolder);
  ~SingleInstance();

  // True when this is the only instance for the folder: it now holds the
  // lock, and `onRaise` runs whenever a later start asks for the window.
  bool claim(std::function<void()> onRaise);
  // For a later start: asks the running instance to show its window; true
  // when it answered.
  bool raiseRunning();

 private:
  void listen();

  QString lockPath_;
  QString socketPath_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> onRaise_;
};

// The user's runtime folder for the lock and the socket.
QString runtimeFolder();

}  // namespace fw::desktop
