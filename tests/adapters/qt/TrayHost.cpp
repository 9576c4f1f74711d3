#include "TrayHost.h"

#include <QPoint>
#include <QSystemTrayIcon>

#include "EventLoop.h"

namespace fw::test {

TrayHost::TrayHost() { process_.setProcessChannelMode(QProcess::ForwardedChannels); }

TrayHost::~TrayHost() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
}

bool TrayHost::start() {
  process_.start("trayer", {"--edge", "top", "--align", "left", "--widthtype", "request",
                            "--height", "32", "--SetDockType", "false"});
  if (!process_.waitForStarted(5000)) {
    error_ = "trayer did not start (is the trayer package installed?): " + process_.errorString();
    return false;
  }
  if (!spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000)) {
    error_ = "trayer runs but took no tray";
    return false;
  }
  return true;
}

bool clickAt(const QPoint& point, int button) {
  return QProcess::execute("xdotool", {"mousemove", QString::number(point.x()),
                                       QString::number(point.y()), "click",
                                       QString::number(button)}) == 0;
}

}  // namespace fw::test
