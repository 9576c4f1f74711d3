#pragma once
// Waits for an outside program to reach a state, running the event loop
// meanwhile. The limit only keeps a broken program from hanging the test.
#include <functional>

#include "EventLoop.h"

namespace fw::test {

inline bool pollUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    spin(20);
  }
  return true;
}

}  // namespace fw::test
