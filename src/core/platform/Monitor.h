#pragma once
// The monitor's power.
namespace fw {

class Monitor {
 public:
  virtual ~Monitor() = default;
  virtual void setPower(bool on) = 0;
};

}  // namespace fw
