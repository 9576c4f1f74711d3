#include "linux/input/InputBackends.h"

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

#include "linux/gnome/GnomeKeys.h"
#include "linux/gnome/GnomePointer.h"
#include "linux/gnome/MutterSession.h"
#include "linux/kde/KdeConnection.h"
#include "linux/kde/KdeKeys.h"
#include "linux/kde/KdePointer.h"
#include "linux/portal/PortalKeys.h"
#include "linux/portal/PortalPointer.h"
#include "linux/portal/PortalSession.h"
#include "linux/portal/RestoreTokenFile.h"
#include "linux/uinput/UinputDevice.h"
#include "linux/uinput/UinputKeys.h"
#include "linux/uinput/UinputPointer.h"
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

Devices kdeDevices(std::shared_ptr<kde::KdeConnection> kwin, ServiceReporter& reporter) {
  return {Backend::Kde, kde::makeKdeKeys(kwin, reporter), kde::makeKdePointer(kwin, reporter)};
}

Devices gnomeDevices(ServiceReporter& reporter) {
  auto session = gnome::MutterSession::open(reporter);
  return {Backend::Gnome, gnome::makeGnomeKeys(session, reporter), gnome::makeGnomePointer(session, reporter)};
}

Devices portalDevices(ServiceReporter& reporter, const std::string& folder) {
  auto session =
      portal::PortalSession::open(reporter, folder.empty() ? "" : folder + "/" + portal::kRestoreTokenFileName);
  Devices devices{Backend::Portal, portal::makePortalKeys(session, reporter),
                  portal::makePortalPointer(session, reporter)};
  devices.linkConnected = [session] { session->linkConnected(); };
  return devices;
}

Devices uinputDevices(ServiceReporter& reporter) {
  auto device = uinput::UinputDevice::open();
  return {Backend::Uinput, uinput::makeUinputKeys(device, reporter), uinput::makeUinputPointer(device, reporter)};
}

struct Choice {
  Backend backend;
  std::shared_ptr<wlr::WaylandConnection> wayland;
  std::shared_ptr<kde::KdeConnection> kwin = nullptr;
};

// The probes of this session. The Wayland connections made for wlr and kde
// are kept for the backend chosen.
Choice automatic(ServiceReporter& reporter) {
  Choice choice{Backend::X11, nullptr};
  Offers offers{
      waylandSession,
      [&] {
        choice.wayland = wlr::WaylandConnection::open(reporter);
        return choice.wayland->whyNoVirtualInput().empty();
      },
      [&] {
        choice.kwin = kde::KdeConnection::open(reporter);
        return choice.kwin->whyNoFakeInput().empty();
      },
      [] { return gnome::MutterSession::offered(); },
      [] { return portal::PortalSession::offered(); },
      [] { return access(uinput::kDevicePath, W_OK) == 0; },
  };
  choice.backend = choose(offers);
  if (choice.backend == Backend::X11 && choice.wayland)
    reporter.unavailable(kService, "Wayland ohne Weg f\xFCr Tasten und Maus (" + choice.wayland->whyNoVirtualInput() +
                                       "): nur XWayland-Fenster bekommen sie, \xFC" "ber XTest");
  return choice;
}

}  // namespace

//   no Wayland session: X11;
//   the compositor offers both wlroots virtual-input managers: wlr;
//   it offers KWin's fake input: kde;
//   org.gnome.Mutter.RemoteDesktop is on the session bus: gnome;
//   the RemoteDesktop portal offers keyboard and pointer: portal;
//   /dev/uinput may be written: uinput;
//   otherwise X11, which reaches the XWayland windows only.
Backend choose(const Offers& offers) {
  if (!offers.wayland()) return Backend::X11;
  if (offers.wlr()) return Backend::Wlr;
  if (offers.kde()) return Backend::Kde;
  if (offers.gnome()) return Backend::Gnome;
  if (offers.portal()) return Backend::Portal;
  if (offers.uinput()) return Backend::Uinput;
  return Backend::X11;
}

const std::vector<std::string_view>& backendNames() {
  static const std::vector<std::string_view> names{"auto", "x11", "wlr", "kde", "gnome", "portal", "uinput"};
  return names;
}

std::string_view nameOf(Backend backend) {
  switch (backend) {
    case Backend::Wlr: return "wlr";
    case Backend::Kde: return "kde";
    case Backend::Gnome: return "gnome";
    case Backend::Portal: return "portal";
    case Backend::Uinput: return "uinput";
    case Backend::X11: break;
  }
  return "x11";
}

Devices openDevices(const Request& request, std::shared_ptr<x11::X11Connection> x11, ServiceReporter& reporter,
                    const std::string& folder) {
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
  if (request.name == "kde") {
    reporter.using_(kService, "kde, verlangt durch " + request.source);
    return kdeDevices(kde::KdeConnection::open(reporter), reporter);
  }
  if (request.name == "gnome") {
    reporter.using_(kService, "gnome, verlangt durch " + request.source);
    return gnomeDevices(reporter);
  }
  if (request.name == "portal") {
    reporter.using_(kService, "portal, verlangt durch " + request.source);
    return portalDevices(reporter, folder);
  }
  if (request.name == "uinput") {
    reporter.using_(kService, "uinput, verlangt durch " + request.source);
    return uinputDevices(reporter);
  }
  Choice choice = automatic(reporter);
  reporter.using_(kService, std::string(nameOf(choice.backend)) + ", automatisch gew\xE4hlt");
  if (choice.backend == Backend::Wlr) return wlrDevices(std::move(choice.wayland), reporter);
  if (choice.backend == Backend::Kde) return kdeDevices(std::move(choice.kwin), reporter);
  if (choice.backend == Backend::Gnome) return gnomeDevices(reporter);
  if (choice.backend == Backend::Portal) return portalDevices(reporter, folder);
  if (choice.backend == Backend::Uinput) return uinputDevices(reporter);
  return x11Devices(std::move(x11), reporter);
}

}  // namespace fw::input
