#pragma once
// The platform adapters are made before the program whose log hears their
// reports. The relay keeps what they say until the program's notices are
// attached, then passes everything on in order.
#include <string>
#include <vector>

#include "platform/ServiceReporter.h"

namespace fw::startup {

class ReportRelay : public ServiceReporter {
 public:
  void attach(ServiceReporter& target);

  void unavailable(std::string_view service, std::string_view reason) override;
  void failed(std::string_view service, std::string_view reason) override;
  void using_(std::string_view service, std::string_view backend) override;

 private:
  enum class Kind { Unavailable, Failed, Using };
  struct Report {
    Kind kind;
    std::string service;
    std::string text;
  };
  void pass(const Report& report);
  void take(Kind kind, std::string_view service, std::string_view text);

  ServiceReporter* target_ = nullptr;
  std::vector<Report> held_;
};

}  // namespace fw::startup
