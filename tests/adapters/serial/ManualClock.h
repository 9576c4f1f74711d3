#pragma once
#include "serial/MonotonicClock.h"

namespace fw::serial::test {

// A clock that moves only when the test moves it.
struct ManualClock : MonotonicClock {
  std::int64_t now = 1000;
  std::int64_t nowMs() const override { return now; }
};

}  // namespace fw::serial::test
