#include "linux/wlr/WaylandConnection.h"

#include <wayland-client.h>

#include <string_view>

#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace fw::wlr {

std::shared_ptr<WaylandConnection> WaylandConnection::open(ServiceReporter& reporter) {
  auto connection = std::shared_ptr<WaylandConnection>(new WaylandConnection(reporter));
  connection->connect();
  return connection;
}

void WaylandConnection::connect() {
  whyMissing_ = display_.connect(
      [this](wl_registry* registry, unsigned name, const char* interface, unsigned) {
        announce(registry, name, interface);
      });
  if (!whyMissing_.empty()) return;
  if (!seat_)
    whyMissing_ = "der Wayland-Compositor " + name() + " hat keinen Sitz (wl_seat)";
  else if (!keyboards_ || !pointers_)
    whyMissing_ = "der Wayland-Compositor " + name() +
                  " bietet keine virtuelle Tastatur und Maus (zwp_virtual_keyboard_v1, zwlr_virtual_pointer_v1)";
}

void WaylandConnection::announce(wl_registry* registry, unsigned name, const char* interface) {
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

// The display goes after these, with its registry.
WaylandConnection::~WaylandConnection() {
  if (keyboards_) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (pointers_) zwlr_virtual_pointer_manager_v1_destroy(pointers_);
  if (seat_) wl_seat_destroy(seat_);
}

}  // namespace fw::wlr
