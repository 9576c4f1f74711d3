#pragma once
// The service reports an adapter gave, one line each: "KIND SERVICE: TEXT".
#include <string>
#include <vector>

#include "platform/ServiceReporter.h"

namespace fw::test {

struct ReportLog : ServiceReporter {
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
  // The lines that start with `kind` ("failed", ...).
  std::vector<std::string> of(const std::string& kind) const {
    std::vector<std::string> found;
    for (const auto& l : lines)
      if (l.rfind(kind + " ", 0) == 0) found.push_back(l);
    return found;
  }
};

}  // namespace fw::test
