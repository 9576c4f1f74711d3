#include "shell/ServiceNotices.h"

#include <string>

#include "platform/Dialogs.h"
#include "platform/Tray.h"
#include "base/LogPane.h"
#include "text/OutsideText.h"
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
  const std::string text = joinedText({service, " nicht verfügbar: "_cp1252, reason});
  log_.appendLog(text);
  const std::string_view instead = carryingOn(service);
  dialogs_.message(instead.empty() ? text : joinedText({text, "\r", instead}));
}

// A reason in the system's UTF-8 that the code page cannot spell makes the
// whole line UTF-8.
void ServiceNotices::Telling::failed(std::string_view service, std::string_view reason) {
  log_.appendLog(joinedText({service, " fehlgeschlagen: ", reason}));
}

void ServiceNotices::Telling::using_(std::string_view service, std::string_view backend) {
  log_.appendLog(joinedText({service, ": ", backend}));
}

}  // namespace fw
