#pragma once
// The program's side of the platform adapters' reports: log lines, and one
// message per missing service.
#include <set>
#include <string>

#include "platform/ServiceReporter.h"

namespace fw {

class Dialogs;
class LogPane;

class ServiceNotices : public ServiceReporter {
 public:
  ServiceNotices(LogPane& log, Dialogs& dialogs) : log_(log), dialogs_(dialogs) {}

  void unavailable(std::string_view service, std::string_view reason) override;
  void failed(std::string_view service, std::string_view reason) override;
  void using_(std::string_view service, std::string_view backend) override;

 private:
  LogPane& log_;
  Dialogs& dialogs_;
  std::set<std::string> told_;
};

}  // namespace fw
