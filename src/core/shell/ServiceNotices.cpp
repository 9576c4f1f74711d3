#include "shell/ServiceNotices.h"

#include "platform/Dialogs.h"
#include "base/LogPane.h"

namespace fw {

void ServiceNotices::unavailable(std::string_view service, std::string_view reason) {
  if (!told_.emplace(service).second) return;
  const std::string text = std::string(service) + " nicht verf\xFC" "gbar: " + std::string(reason);
  log_.appendLog(text);
  dialogs_.message(text + "\rFernwink l\xE4uft ohne diese Funktion weiter.");
}

void ServiceNotices::failed(std::string_view service, std::string_view reason) {
  log_.appendLog(std::string(service) + " fehlgeschlagen: " + std::string(reason));
}

void ServiceNotices::using_(std::string_view service, std::string_view backend) {
  log_.appendLog(std::string(service) + ": " + std::string(backend));
}

}  // namespace fw
