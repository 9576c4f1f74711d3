#include "linux/kde/KdeConnection.h"

#include <wayland-client.h>

#include <algorithm>
#include <string_view>

#include "fake-input-client.h"
#include "text/Windows1252Literal.h"

namespace fw::kde {

namespace {

constexpr char kApplication[] = "Fernwink";
constexpr char kReason[] = "Tasten und Maus vom Telefon";
// keyboard_key came with version 4; later versions add nothing used here.
constexpr unsigned kVersion = 4;

}  // namespace

std::shared_ptr<KdeConnection> KdeConnection::open(ServiceReporter& reporter) {
  auto connection = std::shared_ptr<KdeConnection>(new KdeConnection(reporter));
  connection->connect();
  return connection;
}

void KdeConnection::connect() {
  whyMissing_ = display_.connect([this](wl_registry* registry, unsigned name, const char* interface,
                                        unsigned version) { announce(registry, name, interface, version); });
  if (!whyMissing_.empty()) return;
  // KWin shows the interface only to a program whose menu entry names it,
  // and knows the installed entry once its menu cache has been rebuilt.
  if (!fakeInput_) {
    whyMissing_ = "der Wayland-Compositor " + name() +
                  " bietet Fernwink kein org_kde_kwin_fake_input: KWin gewährt es nur dem installierten "
                  "Programm. Bitte Fernwink über seinen Eintrag im Anwendungsmenü starten (nach der "
                  "Installation einmal kbuildsycoca5 ausführen, damit KWin den Eintrag kennt)"_cp1252;
    return;
  }
  // KWin ignores every event of a client that has not said who it is.
  org_kde_kwin_fake_input_authenticate(fakeInput_, kApplication, kReason);
  if (!display_.roundtrip()) whyMissing_ = "der Wayland-Compositor " + name() + " nimmt Fernwink nicht an";
}

void KdeConnection::announce(wl_registry* registry, unsigned name, const char* interface, unsigned version) {
  if (std::string_view(interface) != org_kde_kwin_fake_input_interface.name || fakeInput_) return;
  fakeInput_ = static_cast<org_kde_kwin_fake_input*>(
      wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, std::min(version, kVersion)));
}

// The interface has no destructor request before version 5: the proxy
// goes with the connection, the display after it.
KdeConnection::~KdeConnection() {
  if (fakeInput_) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(fakeInput_));
}

}  // namespace fw::kde
