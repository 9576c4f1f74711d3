#pragma once
// Fernwink's own connection to KWin for its fake-input interface, shared by
// the keys and the pointer and closed when the last of them is gone. A
// connection of its own rather than the wlroots one: that one binds the
// wlroots managers and judges the compositor by them. Opening never fails
// loudly: whyNoFakeInput() says why there is no way in, for each service
// to tell in its own name; the compositor gone later is one log line.
#include <memory>
#include <string>

#include "linux/wayland/WaylandDisplay.h"

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace fw {
class ServiceReporter;
}

namespace fw::kde {

class KdeConnection {
 public:
  // Opens $WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR, or a path) and,
  // when KWin offers fake input, authenticates once.
  static std::shared_ptr<KdeConnection> open(ServiceReporter& reporter);
  ~KdeConnection();
  KdeConnection(const KdeConnection&) = delete;
  KdeConnection& operator=(const KdeConnection&) = delete;

  const std::string& name() const { return display_.name(); }
  // Why keys and pointer cannot be injected here; empty when they can.
  const std::string& whyNoFakeInput() const { return whyMissing_; }
  org_kde_kwin_fake_input* fakeInput() const { return fakeInput_; }

  // Sends what is queued and takes in what the compositor sent, without
  // waiting. False once the compositor is gone.
  bool flush() { return display_.flush(); }
  bool lost() const { return display_.lost(); }

 private:
  explicit KdeConnection(ServiceReporter& reporter) : display_(reporter) {}
  void connect();
  void announce(wl_registry* registry, unsigned name, const char* interface, unsigned version);

  wayland::WaylandDisplay display_;
  std::string whyMissing_;
  org_kde_kwin_fake_input* fakeInput_ = nullptr;
};

}  // namespace fw::kde
