#pragma once
// Keeps what an adapter told about its service, in order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ServiceReporter.h"

namespace fw::test {

class RecordingReporter : public ServiceReporter {
 public:
  struct Report {
    std::string kind;  // "unavailable", "failed" or "using"
    std::string service;
    std::string text;
  };

  void unavailable(std::string_view service, std::string_view reason) override { add("unavailable", service, reason); }
  void failed(std::string_view service, std::string_view reason) override { add("failed", service, reason); }
  void using_(std::string_view service, std::string_view backend) override { add("using", service, backend); }

  std::size_t count(std::string_view kind) const {
    std::size_t n = 0;
    for (const Report& report : reports) n += report.kind == kind;
    return n;
  }
  std::vector<Report> reports;

 private:
  void add(const char* kind, std::string_view service, std::string_view text) {
    reports.push_back({kind, std::string(service), std::string(text)});
  }
};

}  // namespace fw::test
