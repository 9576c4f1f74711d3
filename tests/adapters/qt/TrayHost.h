#pragma once
// trayer as the desktop's tray host, on the test's X server, for as long as
// the object lives.
#include <QProcess>
#include <QString>

namespace fw::test {

class TrayHost {
 public:
  TrayHost();
  ~TrayHost();
  TrayHost(const TrayHost&) = delete;
  TrayHost& operator=(const TrayHost&) = delete;

  // True once the host has taken the tray; else `error()` says why.
  bool start();
  QString error() const { return error_; }

 private:
  QProcess process_;
  QString error_;
};

// Clicks with the X pointer at a point of the screen (1 left, 3 right), as
// a user would: through xdotool, so the events come from the X server.
bool clickAt(const QPoint& point, int button);

}  // namespace fw::test
