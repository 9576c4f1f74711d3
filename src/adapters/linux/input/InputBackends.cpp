#include "linux/input/InputBackends.h"

#include <algorithm>
#include <cstdlib>

#include "linux/gnome/GnomeKeys.h"
#include "linux/gnome/GnomePointer.h"
#include "linux/gnome/MutterSession.h"
#include "linux/wlr/WaylandConnection.h"
#include "linux/wlr/WlrKeys.h"
#include "linux/wlr/WlrPointer.h"
#include "linux/x11/XTestKeys.h"
#include "linux/x11/XTestPointer.h"
#include "platform/ServiceReporter.h"

namespace fw::input {

namespace {

constexpr std::string_view kService = "Eingabe";

bool waylandSession() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display && *display;
}

Devices x11Devices(std::shared_ptr<x11::X11Connection> x11, ServiceReporter& reporter) {
  return {Backend::X11, x11::makeXTestKeys(x11, reporter), x11::makeXTestPointer(x11, reporter)};
}

Devices wlrDevices(std::shared_ptr<wlr::WaylandConnection> wayland, ServiceReporter& reporter) {
  return {Backend::Wlr, wlr::makeWlrKeys(wayland, reporter), wlr::makeWlrPointer(wayland, reporter)};
}

Devices gnomeDevices(ServiceReporter& reporter) {
  auto session = gnome::MutterSession::open(reporter);
  return {Backend::Gnome, gnome::makeGnomeKeys(session, reporter), gnome::makeGnomePointer(session, reporter)};
}

struct Choice {
  Backend backend;
  std::shared_ptr<wlr::WaylandConnection> wayland;
};

// The first backend the session offers, in this order:
//   no Wayland session: X11;
//   the compositor offers both wlroots virtual-input managers: wlr;
//   org.gnome.Mutter.RemoteDesktop is on the session bus: gnome;
//   (the compositor's own input protocols and the desktop portals come
//   here, each a step of its own, before the fallback)
//   otherwise X11, which reaches the XWayland windows only.
Choice automatic(ServiceReporter& reporter) {
  if (!waylandSession()) return {Backend::X11, nullptr};
  auto wayland = wlr::WaylandConnection::open(reporter);
  if (wayland->whyNoVirtualInput().empty()) return {Backend::Wlr, std::move(wayland)};
  if (gnome::MutterSession::offered()) return {Backend::Gnome, nullptr};
  reporter.unavailable(kService, "Wayland ohne Weg f\xFCr Tasten und Maus (" + wayland->whyNoVirtualInput() +
                                     "): nur XWayland-Fenster bekommen sie, \xFC" "ber XTest");
  return {Backend::X11, nullptr};
}

}  // namespace

const std::vector<std::string_view>& backendNames() {
  static const std::vector<std::string_view> names{"auto", "x11", "wlr", "gnome"};
  return names;
}

std::string_view nameOf(Backend backend) {
  switch (backend) {
    case Backend::Wlr: return "wlr";
    case Backend::Gnome: return "gnome";
    case Backend::X11: break;
  }
  return "x11";
}

Devices openDevices(const Request& request, std::shared_ptr<x11::X11Connection> x11, ServiceReporter& reporter) {
  const auto& names = backendNames();
  if (std::find(names.begin(), names.end(), request.name) == names.end()) {
    std::string known;
    for (const auto name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    reporter.unavailable(kService, "unbekanntes Backend \"" + request.name + "\" in " + request.source +
                                       " (bekannt: " + known + "); gew\xE4hlt wird automatisch");
  }
  if (request.name == "x11") {
    reporter.using_(kService, "x11, verlangt durch " + request.source);
    return x11Devices(std::move(x11), reporter);
  }
  if (request.name == "wlr") {
    reporter.using_(kService, "wlr, verlangt durch " + request.source);
    return wlrDevices(wlr::WaylandConnection::open(reporter), reporter);
  }
  if (request.name == "gnome") {
    reporter.using_(kService, "gnome, verlangt durch " + request.source);
    return gnomeDevices(reporter);
  }
  Choice choice = automatic(reporter);
  reporter.using_(kService, std::string(nameOf(choice.backend)) + ", automatisch gew\xE4hlt");
  if (choice.backend == Backend::Wlr) return wlrDevices(std::move(choice.wayland), reporter);
  if (choice.backend == Backend::Gnome) return gnomeDevices(reporter);
  return x11Devices(std::move(x11), reporter);
}

}  // namespace fw::input
