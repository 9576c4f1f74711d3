#include "WarningBurst.h"

#include <algorithm>

namespace fw::serial {

WarningBurst::WarningBurst(const MonotonicClock& clock, Warn warn) : clock_(clock), warn_(std::move(warn)) {}

// A warning a period after the last line told starts a new burst.
void WarningBurst::tell(const std::string& line) {
  const std::int64_t now = clock_.nowMs();
  if (count_ == 0 && (!told_ || now - toldAt_ >= kPeriodMs)) {
    told_ = true;
    toldAt_ = now;
    if (warn_) warn_(line);
    return;
  }
  ++count_;
  latest_ = line;
  if (now - toldAt_ >= kPeriodMs) tellCount();
}

int WarningBurst::dueInMs() const {
  if (count_ == 0) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, toldAt_ + kPeriodMs - clock_.nowMs()));
}

void WarningBurst::due() {
  if (count_ > 0 && clock_.nowMs() - toldAt_ >= kPeriodMs) tellCount();
}

void WarningBurst::flush() {
  if (count_ > 0) tellCount();
  told_ = false;
}

void WarningBurst::tellCount() {
  const std::int64_t now = clock_.nowMs();
  if (warn_)
    warn_(std::to_string(count_) + (count_ == 1 ? " weitere solche Zeile" : " weitere solche Zeilen") + " in " +
          std::to_string(now - toldAt_) + " ms, die letzte: " + latest_);
  count_ = 0;
  latest_.clear();
  toldAt_ = now;
}

}  // namespace fw::serial
