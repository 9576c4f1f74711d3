#pragma once
// Fernwink's own connection to the Wayland compositor, shared by the
// virtual keyboard and pointer and closed when the last of them is gone.
// Opening never fails loudly: without a compositor, or one that lacks the
// wlroots virtual-input managers, whyNoVirtualInput() says why, for each
// service to tell in its own name. When the compositor goes away later,
// one log line says so and every later call does nothing.
#include <memory>
#include <string>

#include "linux/wayland/WaylandDisplay.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwlr_virtual_pointer_manager_v1;

namespace fw {
class ServiceReporter;
}

namespace fw::wlr {

class WaylandConnection {
 public:
  // Opens $WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR, or a path).
  static std::shared_ptr<WaylandConnection> open(ServiceReporter& reporter);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  const std::string& name() const { return display_.name(); }
  // Why keys and pointer cannot be injected here; empty when they can.
  const std::string& whyNoVirtualInput() const { return whyMissing_; }

  wl_display* display() const { return display_.display(); }
  wl_seat* seat() const { return seat_; }
  zwp_virtual_keyboard_manager_v1* keyboardManager() const { return keyboards_; }
  zwlr_virtual_pointer_manager_v1* pointerManager() const { return pointers_; }

  // Sends what is queued and takes in what the compositor sent, without
  // waiting. False once the compositor is gone.
  bool flush() { return display_.flush(); }
  // Waits until the compositor has handled everything sent.
  bool roundtrip() { return display_.roundtrip(); }
  bool lost() const { return display_.lost(); }

 private:
  explicit WaylandConnection(ServiceReporter& reporter) : display_(reporter) {}
  void connect();
  void announce(wl_registry* registry, unsigned name, const char* interface);

  wayland::WaylandDisplay display_;
  std::string whyMissing_;
  wl_seat* seat_ = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers_ = nullptr;
};

}  // namespace fw::wlr
