#pragma once
// The system's steady clock, for the adapters' real use.
#include "MonotonicClock.h"

namespace fw::serial {

class SteadyClock : public MonotonicClock {
 public:
  std::int64_t nowMs() const override;
};

}  // namespace fw::serial
