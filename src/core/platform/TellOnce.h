#pragma once
// A lasting trouble of a service (it is missing, or every call would fail
// the same way) is told to the user once, not at every call that meets it:
// the first report for a service reaches the reporter, later ones do not.
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace fw {

class ServiceReporter;

class TellOnce {
 public:
  explicit TellOnce(ServiceReporter& reporter) : reporter_(reporter) {}

  // Reports the service unavailable unless it has been told; true when it
  // was told now.
  bool unavailable(std::string_view service, std::string_view reason);
  // The same for a failure that each later call would repeat.
  bool failed(std::string_view service, std::string_view reason);
  bool told(std::string_view service) const { return told_.find(service) != told_.end(); }

 private:
  bool first(std::string_view service);

  ServiceReporter& reporter_;
  std::set<std::string, std::less<>> told_;
};

}  // namespace fw
