#pragma once
// A warning that a noisy line can raise many times a second (each line it
// cuts), told once per burst: the first at once; while more come, one line
// a period with their count and the latest of them; and the last count
// when the burst is over. The adapter owns the timer: it asks when a count
// is due (dueInMs) after each warning and calls due() then.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MonotonicClock.h"
#include "ReceiveQueue.h"

namespace fw::serial {

class WarningBurst {
 public:
  static constexpr int kPeriodMs = 1000;

  WarningBurst(const MonotonicClock& clock, Warn warn);

  void tell(const std::string& line);
  // Milliseconds until a count is due; -1 when none waits.
  int dueInMs() const;
  // A count whose time has come is told.
  void due();
  // A count that waits is told now, and the next warning starts a new
  // burst: the device is gone or closed.
  void flush();

 private:
  void tellCount();

  const MonotonicClock& clock_;
  Warn warn_;
  bool told_ = false;
  std::int64_t toldAt_ = 0;
  std::size_t count_ = 0;
  std::string latest_;
};

}  // namespace fw::serial
