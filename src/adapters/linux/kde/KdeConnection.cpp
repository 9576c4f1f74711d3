#include "linux/kde/KdeConnection.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fake-input-client.h"
#include "platform/ServiceReporter.h"

namespace fw::kde {

namespace {

constexpr std::string_view kService = "Wayland";
constexpr char kApplication[] = "Fernwink";
constexpr char kReason[] = "Tasten und Maus vom Telefon";
// keyboard_key came with version 4; later versions add nothing used here.
constexpr unsigned kVersion = 4;

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  static_cast<KdeConnection*>(data)->announce(registry, name, interface, version);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

}  // namespace

std::shared_ptr<KdeConnection> KdeConnection::open(ServiceReporter& reporter) {
  auto connection = std::shared_ptr<KdeConnection>(new KdeConnection(reporter, envOrEmpty("WAYLAND_DISPLAY")));
  connection->connect();
  return connection;
}

KdeConnection::KdeConnection(ServiceReporter& reporter, std::string name)
    : reporter_(reporter), name_(std::move(name)) {}

void KdeConnection::connect() {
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
  if (!fakeInput_) {
    whyMissing_ = "der Wayland-Compositor " + name_ +
                  " bietet Fernwink kein org_kde_kwin_fake_input (KWin gibt es nur Programmen, deren "
                  ".desktop-Datei es in X-KDE-Wayland-Interfaces nennt)";
    return;
  }
  // KWin ignores every event of a client that has not said who it is.
  org_kde_kwin_fake_input_authenticate(fakeInput_, kApplication, kReason);
  if (wl_display_roundtrip(display_) < 0) {
    whyMissing_ = "der Wayland-Compositor " + name_ + " nimmt Fernwink nicht an";
    lost_ = true;
  }
}

void KdeConnection::announce(wl_registry* registry, unsigned name, const char* interface, unsigned version) {
  if (std::string_view(interface) != org_kde_kwin_fake_input_interface.name || fakeInput_) return;
  fakeInput_ = static_cast<org_kde_kwin_fake_input*>(
      wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, std::min(version, kVersion)));
}

bool KdeConnection::check(int result) {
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

bool KdeConnection::flush() {
  if (!display_ || lost_) return false;
  // What the compositor sent (errors above all) is read without waiting:
  // a key must not wait for a round trip.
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

KdeConnection::~KdeConnection() {
  if (!display_) return;
  // The interface has no destructor request before version 5: the proxy
  // goes with the connection.
  if (fakeInput_) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(fakeInput_));
  if (registry_) wl_registry_destroy(registry_);
  if (!lost_) wl_display_flush(display_);
  wl_display_disconnect(display_);
}

}  // namespace fw::kde
