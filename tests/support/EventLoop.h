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

// True when `done` came true within `timeoutMs`, asked every `stepMs`.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs = 2000, int stepMs = 1) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    spin(stepMs);
  }
  return true;
}

// Waits for an outside program to reach a state: asked less often, as an
// answer may cost a process; the limit only keeps a broken program from
// hanging the test.
inline bool pollUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
  return spinUntil(done, timeoutMs, 20);
}

}  // namespace fw::test
