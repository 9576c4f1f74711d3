#include "QtTray.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

#include "text/Windows1252Literal.h"

namespace fw::qt {
namespace {

constexpr const char* kTaskbarService = "Taskleiste";

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return result;
}

// A window manager owns _NET_WM_STATE of a mapped window: it is asked by a
// message to the root window, as EWMH lays down.
void askWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                      xcb_atom_t skip, bool add) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = state;
  event.data.data32[0] = add ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
  event.data.data32[1] = skip;
  event.data.data32[3] = 1;  // from a normal application
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

// An unmapped window carries the state itself; the toolkit keeps atoms it
// does not know of when it maps the window.
void writeState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                xcb_atom_t skip, bool add) {
  const auto cookie = xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  std::vector<xcb_atom_t> atoms;
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  std::erase(atoms, skip);
  if (add) atoms.push_back(skip);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
}

}  // namespace

QtTray::QtTray(ServiceReporter& reporter, TrayPictures pictures)
    : reporter_(reporter), pictures_(std::move(pictures)) {
  icon_.setToolTip(kTooltip);
  icon_.setIcon(pictures_.blue);
  icon_.setContextMenu(&menu_);
  QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                   [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
  icon_.show();
}

void QtTray::setIcon(TrayIcon icon) {
  switch (icon) {
    case TrayIcon::Yellow: icon_.setIcon(pictures_.yellow); return;
    case TrayIcon::Green: icon_.setIcon(pictures_.green); return;
    case TrayIcon::Blue: icon_.setIcon(pictures_.blue); return;
  }
}

bool QtTray::available() const {
  if (QSystemTrayIcon::isSystemTrayAvailable()) return true;
  reporter_.unavailable(kService, "dieser Desktop zeigt keine Tray-Symbole (kein Infobereich läuft)"_cp1252);
  return false;
}

// The right click needs nothing here: the toolkit opens the context menu.
void QtTray::activated(QSystemTrayIcon::ActivationReason reason) {
  if (reason == QSystemTrayIcon::Trigger && onClick_) onClick_();
}

void QtTray::setTaskbarButtonVisible(bool visible) {
  taskbarVisible_ = visible;
  applyTaskbarState();
}

void QtTray::applyTaskbarState() {
  if (!window_) {
    reporter_.failed(kTaskbarService, "kein Hauptfenster, dessen Taskleisten-Knopf sich verbergen ließe"_cp1252);
    return;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) {
    // Other desktops show no button for a hidden window, which is the only
    // kind the program hides the button of; said once.
    taskbarNoted_.failed(kTaskbarService, "der Taskleisten-Knopf folgt hier dem Fenster");
    return;
  }
  xcb_connection_t* connection = x11->connection();
  QWidget* top = window_->window();
  const auto window = static_cast<xcb_window_t>(top->winId());
  const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
  const xcb_atom_t skip = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (top->isVisible())
    askWindowManager(connection, window, state, skip, !taskbarVisible_);
  else
    writeState(connection, window, state, skip, !taskbarVisible_);
  xcb_flush(connection);
}

}  // namespace fw::qt
