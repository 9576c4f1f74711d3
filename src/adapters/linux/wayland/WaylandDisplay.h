#pragma once
// One client connection to the Wayland compositor of $WAYLAND_DISPLAY, for
// a backend that binds the compositor's globals of its choice: the globals
// are shown to it during the first round trip; what is queued goes out and
// what the compositor sent is taken in without waiting; the compositor
// gone is one log line, told once.
#include <functional>
#include <string>

struct wl_display;
struct wl_registry;

namespace fw {
class ServiceReporter;
}

namespace fw::wayland {

class WaylandDisplay {
 public:
  using Announce = std::function<void(wl_registry* registry, unsigned name, const char* interface, unsigned version)>;

  // The display named by $WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR, or
  // a path); not connected yet.
  explicit WaylandDisplay(ServiceReporter& reporter);
  // Destroys the registry and disconnects: the backend destroys its own
  // objects first.
  ~WaylandDisplay();
  WaylandDisplay(const WaylandDisplay&) = delete;
  WaylandDisplay& operator=(const WaylandDisplay&) = delete;

  // Connects and shows every global to `announce` in one round trip;
  // empty, or why there is no compositor to talk to.
  std::string connect(Announce announce);

  const std::string& name() const { return name_; }
  wl_display* display() const { return display_; }
  bool lost() const { return lost_; }
  // Sends what is queued and takes in what the compositor sent, without
  // waiting. False once the compositor is gone.
  bool flush();
  // Waits until the compositor has handled everything sent. False once it
  // is gone.
  bool roundtrip();

  // Called from the registry listener.
  void announce(wl_registry* registry, unsigned name, const char* interface, unsigned version);

 private:
  bool check(int result);

  ServiceReporter& reporter_;
  std::string name_;
  Announce announce_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  bool lost_ = false;
};

}  // namespace fw::wayland
