#include "linux/wayland/WaylandDisplay.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::wayland {

namespace {

constexpr std::string_view kService = "Wayland";

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  static_cast<WaylandDisplay*>(data)->announce(registry, name, interface, version);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

}  // namespace

WaylandDisplay::WaylandDisplay(ServiceReporter& reporter)
    : reporter_(reporter), name_(envOrEmpty("WAYLAND_DISPLAY")) {}

std::string WaylandDisplay::connect(Announce announce) {
  if (name_.empty()) return "keine Wayland-Sitzung (WAYLAND_DISPLAY ist nicht gesetzt)";
  display_ = wl_display_connect(name_.c_str());
  if (!display_) {
    const int error = errno;
    return withSystemMessage("keine Verbindung zum Wayland-Compositor " + name_, std::strerror(error));
  }
  announce_ = std::move(announce);
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  if (wl_display_roundtrip(display_) < 0) {
    lost_ = true;
    return "der Wayland-Compositor " + name_ + " antwortet nicht";
  }
  return {};
}

void WaylandDisplay::announce(wl_registry* registry, unsigned name, const char* interface, unsigned version) {
  if (announce_) announce_(registry, name, interface, version);
}

bool WaylandDisplay::check(int result) {
  if (lost_) return false;
  const int error = wl_display_get_error(display_);
  if (result >= 0 && !error) return true;
  if (result < 0 && !error && errno == EAGAIN) return true;
  lost_ = true;
  const int cause = error ? error : errno;
  reporter_.failed(kService, withSystemMessage("die Verbindung zum Compositor " + name_ +
                                                   " ist abgebrochen; Tasten und Maus gehen ins Leere, "
                                                   "gedrückte Tasten sind vergessen"_cp1252,
                                               std::strerror(cause)));
  return false;
}

bool WaylandDisplay::flush() {
  if (!display_ || lost_) return false;
  // What the compositor sent (errors, the seat's news) is read without
  // waiting: a key must not wait for a round trip.
  while (wl_display_prepare_read(display_) != 0)
    if (!check(wl_display_dispatch_pending(display_))) return false;
  pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
  if (poll(&fd, 1, 0) > 0) {
    if (!check(wl_display_read_events(display_))) return false;
  } else {
    wl_display_cancel_read(display_);
  }
  if (!check(wl_display_dispatch_pending(display_))) return false;
  return check(wl_display_flush(display_));
}

bool WaylandDisplay::roundtrip() {
  if (!display_ || lost_) return false;
  return check(wl_display_roundtrip(display_));
}

WaylandDisplay::~WaylandDisplay() {
  if (!display_) return;
  if (registry_) wl_registry_destroy(registry_);
  if (!lost_) wl_display_flush(display_);
  wl_display_disconnect(display_);
}

}  // namespace fw::wayland
