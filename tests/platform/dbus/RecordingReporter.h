#pragma once
// Keeps every report of an adapter, for the tests to read.
#include <string>
#include <vector>

#include "platform/ServiceReporter.h"

namespace fw::test {

struct Report {
  std::string kind;  // unavailable, failed, using
  std::string service;
  std::string text;
};

class RecordingReporter : public ServiceReporter {
 public:
  void unavailable(std::string_view service, std::string_view reason) override { add("unavailable", service, reason); }
  void failed(std::string_view service, std::string_view reason) override { add("failed", service, reason); }
  void using_(std::string_view service, std::string_view backend) override { add("using", service, backend); }

  std::vector<Report> of(const std::string& kind) const {
    std::vector<Report> found;
    for (const Report& r : reports) if (r.kind == kind) found.push_back(r);
    return found;
  }

  std::vector<Report> reports;

 private:
  void add(const char* kind, std::string_view service, std::string_view text) {
    reports.push_back({kind, std::string(service), std::string(text)});
  }
};

}  // namespace fw::test
