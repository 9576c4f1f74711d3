#include "linux/input/BackendTable.h"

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
#include "linux/posix/PosixHeldFile.h"
#include "linux/uinput/UinputDevice.h"
#include "linux/uinput/UinputKeys.h"
#include "linux/uinput/UinputPointer.h"
#include "linux/wlr/WaylandConnection.h"
#include "linux/wlr/WlrKeys.h"
#include "linux/wlr/WlrPointer.h"
#include "linux/x11/X11Connection.h"
#include "linux/x11/XTestKeys.h"
#include "linux/x11/XTestPointer.h"

namespace fw::input {

namespace {

bool waylandSession() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display && *display;
}

Offer offeredIf(bool offered) { return {offered, "", nullptr}; }

// The X server keeps XTest's keys and buttons down after a killed client:
// the adapters keep what they hold in the user's runtime folder, one file
// per display and program folder, for the next start to let go of.
Devices xtestDevices(const Context& c) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string device = "x11-" + c.x11->displayKey();
  auto held = [&](const char* what) { return posix::heldFileIn(runtime ? runtime : "", device, c.folder, what); };
  if (!c.folder.empty() && !held("keys"))
    c.reporter.failed("Tastatur", "XDG_RUNTIME_DIR nennt keinen absoluten Ordner: eine Taste, die ein abgebrochener Lauf "
                                  "gedrückt hielt, bleibt gedrückt");
  return {.keys = x11::makeXTestKeys(c.x11, c.reporter, held("keys")),
          .pointer = x11::makeXTestPointer(c.x11, c.reporter, held("buttons"))};
}

Devices wlrOn(const std::shared_ptr<wlr::WaylandConnection>& wayland, ServiceReporter& reporter) {
  return {.keys = wlr::makeWlrKeys(wayland, reporter), .pointer = wlr::makeWlrPointer(wayland, reporter)};
}

// The connection made to ask the compositor serves the backend chosen.
Offer wlrOffer(const Context& c) {
  auto wayland = wlr::WaylandConnection::open(c.reporter);
  if (!wayland->whyNoVirtualInput().empty()) return {false, wayland->whyNoVirtualInput(), nullptr};
  return {true, "", [wayland](const Context& on) { return wlrOn(wayland, on.reporter); }};
}

Devices kdeOn(const std::shared_ptr<kde::KdeConnection>& kwin, ServiceReporter& reporter) {
  return {.keys = kde::makeKdeKeys(kwin, reporter), .pointer = kde::makeKdePointer(kwin, reporter)};
}

Offer kdeOffer(const Context& c) {
  auto kwin = kde::KdeConnection::open(c.reporter);
  if (!kwin->whyNoFakeInput().empty()) return {false, kwin->whyNoFakeInput(), nullptr};
  return {true, "", [kwin](const Context& on) { return kdeOn(kwin, on.reporter); }};
}

Devices gnomeDevices(const Context& c) {
  auto session = gnome::MutterSession::open(c.reporter);
  return {.keys = gnome::makeGnomeKeys(session, c.reporter), .pointer = gnome::makeGnomePointer(session, c.reporter)};
}

Devices portalDevices(const Context& c) {
  const std::string tokenFile = c.folder.empty() ? "" : c.folder + "/" + portal::kRestoreTokenFileName;
  auto session = portal::PortalSession::open(c.reporter, tokenFile);
  return {.keys = portal::makePortalKeys(session, c.reporter),
          .pointer = portal::makePortalPointer(session, c.reporter),
          .linkConnected = [session] { session->linkConnected(); }};
}

Devices uinputDevices(const Context& c) {
  auto device = uinput::UinputDevice::open();
  return {.keys = uinput::makeUinputKeys(device, c.reporter), .pointer = uinput::makeUinputPointer(device, c.reporter)};
}

}  // namespace

const std::vector<BackendRow>& backendTable() {
  static const std::vector<BackendRow> rows{
      {"x11", "XTest", "without a Wayland session",
       [](const Context&) { return offeredIf(!waylandSession()); }, xtestDevices},
      {"wlr", "the virtual keyboard and pointer of sway and other wlroots compositors",
       "where the compositor offers both", wlrOffer,
       [](const Context& c) { return wlrOn(wlr::WaylandConnection::open(c.reporter), c.reporter); }},
      {"kde", "KWin's fake input", "where KWin offers it to Fernwink", kdeOffer,
       [](const Context& c) { return kdeOn(kde::KdeConnection::open(c.reporter), c.reporter); }},
      {"gnome", "mutter's remote desktop", "where mutter offers it on the session bus",
       [](const Context&) { return offeredIf(gnome::MutterSession::offered()); }, gnomeDevices},
      {"portal",
       "the RemoteDesktop portal, which asks the user once per run, or once for good where it can keep the grant",
       "where the portal offers keyboard and pointer",
       [](const Context&) { return offeredIf(portal::PortalSession::offered()); }, portalDevices},
      {"uinput", "a virtual keyboard and mouse made through /dev/uinput", "where /dev/uinput may be written",
       [](const Context&) { return offeredIf(access(uinput::kDevicePath, W_OK) == 0); }, uinputDevices},
  };
  return rows;
}

}  // namespace fw::input
