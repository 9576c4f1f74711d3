#pragma once
// The tray icon on QSystemTrayIcon and the main window's taskbar button.
//
// The icon shows from construction to destruction with the tooltip
// "Fernwink" and the not-connected picture (Blue). A left click calls the
// handler given to setOnClick (the program's restore); a right click opens
// menu(), which this adapter owns and the program fills with its items.
//
// The taskbar button: on X11 the main window carries the EWMH state
// _NET_WM_STATE_SKIP_TASKBAR while the button is to be hidden. A hidden
// window has no button anyway; the state covers a window shown while its
// button is meant to stay away. Elsewhere only the wish is kept.
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>

#include "platform/ServiceReporter.h"
#include "platform/TellOnce.h"
#include "platform/Tray.h"

namespace fw::qt {

// The three pictures of the connection state, drawn by the program.
struct TrayPictures {
  QIcon yellow;  // connected, KeyMap inactive
  QIcon green;   // connected, KeyMap active
  QIcon blue;    // not connected: the picture at start
};

class QtTray : public Tray {
 public:
  static constexpr std::string_view kService = Tray::kService;
  static constexpr const char* kTooltip = "Fernwink";

  // Needs a QApplication. `reporter` hears of a desktop without a tray and
  // of a taskbar button that cannot be hidden; it must outlive the adapter.
  QtTray(ServiceReporter& reporter, TrayPictures pictures);
  QtTray(const QtTray&) = delete;
  QtTray& operator=(const QtTray&) = delete;

  // The window whose taskbar button setTaskbarButtonVisible hides; not
  // owned, forgotten when destroyed.
  void setMainWindow(QWidget* window) { window_ = window; }
  // What a left click on the icon does.
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  // The menu a right click opens; the program adds its actions.
  QMenu& menu() { return menu_; }
  // The toolkit's icon, for the picture in use and where it sits.
  const QSystemTrayIcon& icon() const { return icon_; }

  void setIcon(TrayIcon icon) override;
  void setTaskbarButtonVisible(bool visible) override;
  bool taskbarButtonVisible() const override { return taskbarVisible_; }
  // Asked anew each time: a tray host may come up after the program.
  // Where there is none, the reporter hears of it.
  bool available() const override;

 private:
  void activated(QSystemTrayIcon::ActivationReason reason);
  void applyTaskbarState();

  ServiceReporter& reporter_;
  TrayPictures pictures_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  QPointer<QWidget> window_;
  std::function<void()> onClick_;
  bool taskbarVisible_ = true;
  TellOnce taskbarNoted_{reporter_};
};

}  // namespace fw::qt
