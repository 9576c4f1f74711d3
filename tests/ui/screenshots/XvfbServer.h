#pragma once
// An X server of the test's own: Xvfb on a display number it picks itself
// (-displayfd), stopped when the test ends.
#include <QProcess>
#include <QString>

class XvfbServer {
 public:
  // Throws when Xvfb cannot be started: the test fails, it never skips.
  XvfbServer();
  ~XvfbServer();
  const QString& display() const { return display_; }

 private:
  QProcess process_;
  QString display_;
};
