#pragma once
#include "platform/Monitor.h"

namespace fw::fake {

class Transcript;

// Records `monitor off|on`.
class RecordingMonitor : public Monitor {
 public:
  explicit RecordingMonitor(Transcript& transcript) : transcript_(transcript) {}
  void setPower(bool on) override;

 private:
  Transcript& transcript_;
};

}  // namespace fw::fake
