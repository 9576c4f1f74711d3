#pragma once
// The service reports an adapter gave, each with its kind, service and text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ServiceReporter.h"

namespace fw::test {

struct Report {
  std::string kind;  // "unavailable", "failed" or "using"
  std::string service;
  std::string text;
};

class RecordingReporter : public ServiceReporter {
 public:
  using Report = ::fw::test::Report;

  void unavailable(std::string_view service, std::string_view reason) override { add("unavailable", service, reason); }
  void failed(std::string_view service, std::string_view reason) override { add("failed", service, reason); }
  void using_(std::string_view service, std::string_view backend) override { add("using", service, backend); }

  std::vector<Report> of(std::string_view kind) const {
    std::vector<Report> found;
    for (const Report& r : reports)
      if (r.kind == kind) found.push_back(r);
    return found;
  }
  std::size_t count(std::string_view kind) const { return of(kind).size(); }

  std::vector<Report> reports;

 private:
  void add(const char* kind, std::string_view service, std::string_view text) {
    reports.push_back({kind, std::string(service), std::string(text)});
  }
};

}  // namespace fw::test
