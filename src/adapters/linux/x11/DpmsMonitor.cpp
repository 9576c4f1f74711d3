#include "linux/x11/DpmsMonitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

#include <string>

#include "linux/x11/X11Connection.h"

namespace fw::x11 {

namespace {

constexpr std::string_view kService = "Monitor";

std::string whyNoDpms(const X11Connection& connection) {
  Display* display = connection.display();
  if (!display) return connection.whyMissing();
  int event = 0, error = 0;
  if (!DPMSQueryExtension(display, &event, &error) || !DPMSCapable(display))
    return "der X-Server " + connection.name() + " kann den Monitor nicht abschalten (kein DPMS)";
  return "";
}

}  // namespace

DpmsMonitor::DpmsMonitor(std::shared_ptr<X11Connection> connection, ServiceReporter& reporter)
    : connection_(std::move(connection)), gate_(reporter, kService, whyNoDpms(*connection_)) {
  if (gate_.available())
    gate_.using_("DPMS auf " + connection_->name());
}

void DpmsMonitor::setPower(bool on) {
  if (!gate_.open()) return;
  Display* display = connection_->display();
  // Forcing a level needs DPMS enabled; the user may have it switched off.
  if (!on) DPMSEnable(display);
  DPMSForceLevel(display, on ? DPMSModeOn : DPMSModeOff);
  XFlush(display);
}

std::unique_ptr<Monitor> makeDpmsMonitor(std::shared_ptr<X11Connection> connection,
                                         ServiceReporter& reporter) {
  return std::make_unique<DpmsMonitor>(std::move(connection), reporter);
}

}  // namespace fw::x11
