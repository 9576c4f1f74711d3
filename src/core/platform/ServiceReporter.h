#pragma once
// How a platform adapter tells the program about the service it stands for:
// missing on this desktop (no X server, no sound server, no media player),
// or one call that failed.
#include <string_view>

namespace fw {

// The input backends' service: where the one asked for is missing, another
// one is taken, which the message to the user says.
inline constexpr std::string_view kInputService = "Eingabe";

class ServiceReporter {
 public:
  virtual ~ServiceReporter() = default;
  // The service cannot be had here: told once per service, in the log and
  // in a message to the user; the program goes on without it.
  virtual void unavailable(std::string_view service, std::string_view reason) = 0;
  // One call of an available service failed: a log line.
  virtual void failed(std::string_view service, std::string_view reason) = 0;
  // Which backend serves a service, for the log.
  virtual void using_(std::string_view service, std::string_view backend) = 0;
};

}  // namespace fw
