#include "DesktopShell.h"

#include <cerrno>
#include <cstring>

#include "DetachedStart.h"
#include "OpenPlan.h"
#include "platform/ServiceReporter.h"
#include "text/OutsideText.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::desktop {

namespace {

constexpr std::string_view kService = "Programmstart";
constexpr std::string_view kOpener = "xdg-open";

std::string failure(const std::string& target, int error) {
  return outsideWithSystemMessage(target, std::strerror(error));
}

}  // namespace

void DesktopShell::open(std::string_view target) {
  const OpenPlan plan = planOpen(target);
  switch (plan.way) {
    case OpenPlan::Way::Refuse: reporter_.failed(kService, plan.target); break;
    case OpenPlan::Way::Start: start(plan.target); break;
    case OpenPlan::Way::Opener: openWithHandler(plan.target); break;
  }
}

void DesktopShell::start(const std::string& program) {
  const int error = startDetached(program, {program}, false);
  // An executable file that is no program (a document on a file system
  // that marks every file executable) is still worth opening.
  if (error == ENOEXEC) return openWithHandler(program);
  if (error != 0) reporter_.failed(kService, failure(program, error));
}

void DesktopShell::openWithHandler(const std::string& target) {
  const int error = startDetached(std::string(kOpener), {std::string(kOpener), target}, true);
  if (error == 0) return;
  if (error != ENOENT) return reporter_.failed(kService, failure(target, error));
  openerMissing_.unavailable(kOpener, "xdg-open ist nicht installiert (Debian-Paket xdg-utils); "
                                      "Dokumente, Ordner und Adressen lassen sich nicht öffnen"_cp1252);
  reporter_.failed(kService, withOutsideText("", target, ": xdg-open ist nicht installiert"));
}

}  // namespace fw::desktop
