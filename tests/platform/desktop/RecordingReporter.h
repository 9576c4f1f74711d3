#pragma once
// Keeps every report of a service adapter, as "unavailable SERVICE: REASON"
// and "failed SERVICE: REASON".
#include <string>
#include <vector>

#include "platform/ServiceReporter.h"

namespace fw::desktop::test {

class RecordingReporter : public ServiceReporter {
 public:
  void unavailable(std::string_view service, std::string_view reason) override {
    reports.push_back("unavailable " + std::string(service) + ": " + std::string(reason));
  }
  void failed(std::string_view service, std::string_view reason) override {
    reports.push_back("failed " + std::string(service) + ": " + std::string(reason));
  }
  void using_(std::string_view, std::string_view) override {}

  std::vector<std::string> reports;
};

}  // namespace fw::desktop::test
