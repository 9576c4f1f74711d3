#pragma once
// Opens what a KeyMap names: a program is started directly, with its path
// as the whole argument vector; a document, folder or address is opened by
// xdg-open with the desktop's handler for it. Nothing passes a shell.
#include "platform/Shell.h"
#include "platform/TellOnce.h"

namespace fw {
class ServiceReporter;
}

namespace fw::desktop {

class DesktopShell : public Shell {
 public:
  explicit DesktopShell(ServiceReporter& reporter) : reporter_(reporter) {}
  void open(std::string_view target) override;

 private:
  void start(const std::string& program);
  void openWithHandler(const std::string& target);

  ServiceReporter& reporter_;
  TellOnce openerMissing_{reporter_};
};

}  // namespace fw::desktop
