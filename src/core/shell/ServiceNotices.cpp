#include "shell/ServiceNotices.h"

#include <string>

#include "platform/Dialogs.h"
#include "platform/Tray.h"
#include "base/LogPane.h"
#include "text/Windows1252Literal.h"

namespace fw {

void ServiceNotices::unavailable(std::string_view service, std::string_view reason) {
  once_.unavailable(service, reason);
}

void ServiceNotices::failed(std::string_view service, std::string_view reason) { telling_.failed(service, reason); }

void ServiceNotices::using_(std::string_view service, std::string_view backend) { telling_.using_(service, backend); }

namespace {

// What the program does in place of a missing service, where it has another
// way; the others it goes on without.
std::string_view carryingOn(std::string_view service) {
  if (service == Tray::kService) return "Fernwink minimiert sich stattdessen in die Taskleiste."_cp1252;
  // Its reason names the backend taken instead.
  if (service == kInputService) return {};
  return "Fernwink läuft ohne diese Funktion weiter."_cp1252;
}

}  // namespace

void ServiceNotices::Telling::unavailable(std::string_view service, std::string_view reason) {
  const std::string text = std::string(service) + " nicht verfügbar: "_cp1252 + std::string(reason);
  log_.appendLog(text);
  const std::string_view instead = carryingOn(service);
  dialogs_.message(instead.empty() ? text : text + "\r" + std::string(instead));
}

void ServiceNotices::Telling::failed(std::string_view service, std::string_view reason) {
  log_.appendLog(std::string(service) + " fehlgeschlagen: " + std::string(reason));
}

void ServiceNotices::Telling::using_(std::string_view service, std::string_view backend) {
  log_.appendLog(std::string(service) + ": " + std::string(backend));
}

}  // namespace fw
