#include "linux/wlr/WaylandConnection.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/ServiceReporter.h"
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace fw::wlr {

namespace {

constexpr std::string_view kService = "Wayland";

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  static_cast<WaylandConnection*>(data)->announce(registry, name, interface, version);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

}  // namespace

std::shared_ptr<WaylandConnection> WaylandConnection::open(ServiceReporter& reporter) {
  auto connection =
      std::shared_ptr<WaylandConnection>(new WaylandConnection(reporter, envOrEmpty("WAYLAND_DISPLAY")));
  connection->connect();
  return connection;
}

WaylandConnection::WaylandConnection(ServiceReporter& reporter, std::string name)
    : reporter_(reporter), name_(std::move(name)) {}

void WaylandConnection::connect() {
  if (name_.empty()) {
    whyMissing_ = "keine Wayland-Sitzung (WAYLAND_DISPLAY ist nicht gesetzt)";
    return;
  }
  display_ = wl_display_connect(name_.c_str());
  if (!display_) {
    whyMissing_ = "keine Verbindung zum Wayland-Compositor " + name_ + ": " + std::strerror(errno);
    return;
  }
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  if (wl_display_roundtrip(display_) < 0) {
    whyMissing_ = "der Wayland-Compositor " + name_ + " antwortet nicht";
    lost_ = true;
    return;
  }
  if (!seat_)
    whyMissing_ = "der Wayland-Compositor " + name_ + " hat keinen Sitz (wl_seat)";
  else if (!keyboards_ || !pointers_)
    whyMissing_ = "der Wayland-Compositor " + name_ +
                  " bietet keine virtuelle Tastatur und Maus (zwp_virtual_keyboard_v1, zwlr_virtual_pointer_v1)";
}

void WaylandConnection::announce(wl_registry* registry, unsigned name, const char* interface, unsigned) {
  const std::string_view which = interface;
  // The first seat: compositors of one user have one.
  if (which == wl_seat_interface.name && !seat_)
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (which == zwp_virtual_keyboard_manager_v1_interface.name)
    keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  else if (which == zwlr_virtual_pointer_manager_v1_interface.name)
    pointers_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

bool WaylandConnection::check(int result) {
  if (lost_) return false;
  const int error = wl_display_get_error(display_);
  if (result >= 0 && !error) return true;
  if (result < 0 && !error && errno == EAGAIN) return true;
  lost_ = true;
  reporter_.failed(kService, "die Verbindung zum Compositor " + name_ + " ist abgebrochen (" +
                                 std::strerror(error ? error : errno) +
                                 "); Tasten und Maus gehen ins Leere, gedr\xFC" "ckte Tasten sind vergessen");
  return false;
}

bool WaylandConnection::flush() {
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

bool WaylandConnection::roundtrip() {
  if (!display_ || lost_) return false;
  return check(wl_display_roundtrip(display_));
}

WaylandConnection::~WaylandConnection() {
  if (!display_) return;
  if (keyboards_) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (pointers_) zwlr_virtual_pointer_manager_v1_destroy(pointers_);
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  if (!lost_) wl_display_flush(display_);
  wl_display_disconnect(display_);
}

}  // namespace fw::wlr
