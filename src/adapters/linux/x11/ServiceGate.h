#pragma once
// Whether a service can be used, told once: the first call to a missing
// service reports it unavailable, every later call does nothing quietly.
#include <string>
#include <string_view>
#include <utility>

#include "platform/ServiceReporter.h"
#include "platform/TellOnce.h"

namespace fw::x11 {

class ServiceGate {
 public:
  // `whyMissing` empty: the service is there.
  ServiceGate(ServiceReporter& reporter, std::string_view service, std::string whyMissing)
      : reporter_(reporter), service_(service), whyMissing_(std::move(whyMissing)), once_(reporter) {}

  bool available() const { return whyMissing_.empty(); }
  bool open() const {
    if (whyMissing_.empty()) return true;
    once_.unavailable(service_, whyMissing_);
    return false;
  }
  void failed(std::string_view reason) const { reporter_.failed(service_, reason); }
  void using_(std::string_view backend) const { reporter_.using_(service_, backend); }

 private:
  ServiceReporter& reporter_;
  std::string service_;
  std::string whyMissing_;
  mutable TellOnce once_;
};

}  // namespace fw::x11
