#pragma once
// The program's side of the platform adapters' reports: log lines, and one
// message per missing service.
#include "platform/ServiceReporter.h"
#include "platform/TellOnce.h"

namespace fw {

class Dialogs;
class LogPane;

class ServiceNotices : public ServiceReporter {
 public:
  ServiceNotices(LogPane& log, Dialogs& dialogs) : telling_(log, dialogs) {}

  void unavailable(std::string_view service, std::string_view reason) override;
  void failed(std::string_view service, std::string_view reason) override;
  void using_(std::string_view service, std::string_view backend) override;

 private:
  // What reaches the user, at every report it hears.
  class Telling : public ServiceReporter {
   public:
    Telling(LogPane& log, Dialogs& dialogs) : log_(log), dialogs_(dialogs) {}
    void unavailable(std::string_view service, std::string_view reason) override;
    void failed(std::string_view service, std::string_view reason) override;
    void using_(std::string_view service, std::string_view backend) override;

   private:
    LogPane& log_;
    Dialogs& dialogs_;
  };

  Telling telling_;
  TellOnce once_{telling_};
};

}  // namespace fw
