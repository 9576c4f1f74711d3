#include "platform/TellOnce.h"

#include "platform/ServiceReporter.h"

namespace fw {

bool TellOnce::first(std::string_view service) { return told_.emplace(service).second; }

bool TellOnce::unavailable(std::string_view service, std::string_view reason) {
  if (!first(service)) return false;
  reporter_.unavailable(service, reason);
  return true;
}

bool TellOnce::failed(std::string_view service, std::string_view reason) {
  if (!first(service)) return false;
  reporter_.failed(service, reason);
  return true;
}

}  // namespace fw
