#pragma once
// The monitor's power through the X server's DPMS extension. Virtual
// servers (Xvfb, Xvnc) lack it; so do some remote sessions.
#include <memory>

#include "platform/Monitor.h"
#include "linux/x11/ServiceGate.h"

namespace fw::x11 {

class X11Connection;

class DpmsMonitor : public Monitor {
 public:
  DpmsMonitor(std::shared_ptr<X11Connection> connection, ServiceReporter& reporter);
  void setPower(bool on) override;

 private:
  std::shared_ptr<X11Connection> connection_;
  ServiceGate gate_;
};

std::unique_ptr<Monitor> makeDpmsMonitor(std::shared_ptr<X11Connection> connection,
                                         ServiceReporter& reporter);

}  // namespace fw::x11
