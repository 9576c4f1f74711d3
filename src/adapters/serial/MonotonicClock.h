#pragma once
// Milliseconds on a clock that never goes back, passed in by the adapter so
// that the receive rules can be driven by a test's own clock.
#include <cstdint>

namespace fw::serial {

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  virtual std::int64_t nowMs() const = 0;
};

}  // namespace fw::serial
