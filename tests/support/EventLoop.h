#pragma once
// Runs the real event loop for a while, or until something has happened.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace fw::test {

inline void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// True when `done` came true within `timeoutMs`.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    spin(1);
  }
  return true;
}

}  // namespace fw::test
