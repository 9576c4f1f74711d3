#pragma once
// A service reporter that keeps what it was told, one line each.
#include <string>
#include <vector>

#include "platform/ServiceReporter.h"

namespace fw::test {

struct RecordingReporter : ServiceReporter {
  std::vector<std::string> lines;

  void unavailable(std::string_view service, std::string_view reason) override {
    lines.push_back("unavailable " + std::string(service) + ": " + std::string(reason));
  }
  void failed(std::string_view service, std::string_view reason) override {
    lines.push_back("failed " + std::string(service) + ": " + std::string(reason));
  }
  void using_(std::string_view service, std::string_view backend) override {
    lines.push_back("using " + std::string(service) + ": " + std::string(backend));
  }
};

}  // namespace fw::test
