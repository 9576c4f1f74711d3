#pragma once
// The tray icon on Shell_NotifyIconW and the main window's taskbar button.
//
// The icon shows from construction to destruction with the tooltip
// "Fernwink" and the not-connected picture (Blue). Its mouse messages come
// to the program's MessageWindow: a left click or a double click calls the
// handler given to setOnClick (the program's restore); a right click opens
// the tray menu, built anew each time from the core's items (captions,
// enabled and visible as they are then; a "-" caption is a separator), and
// performs the chosen item's click.
//
// A shell that starts again (Explorer after a crash) knows no icon: it
// tells every top-level window with the registered "TaskbarCreated"
// message, which a message-only window never gets, so the adapter keeps a
// hidden top-level window of its own to hear it and add the icon again.
//
// The taskbar button is hidden by making the main window a tool window,
// which has none; the program hides the button only together with the
// window, so the style changes while the window is not shown.
#include <windows.h>
#include <shellapi.h>

#include <functional>

#include "model/Menu.h"
#include "platform/Tray.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class MessageWindow;

// The three pictures of the connection state; not owned.
struct TrayPictures {
  HICON yellow = nullptr;  // connected, KeyMap inactive
  HICON green = nullptr;   // connected, KeyMap active
  HICON blue = nullptr;    // not connected: the picture at start
};

// A round 16 x 16 icon of one colour, for a program without picture
// resources; destroyed by the caller (DestroyIcon).
HICON makeDotIcon(COLORREF colour);

class WinTray : public Tray {
 public:
  static constexpr std::string_view kService = Tray::kService;
  static constexpr const wchar_t kTooltip[] = L"Fernwink";
  static constexpr UINT kIconId = 1;

  // `loop`, `reporter` and the pictures must outlive the adapter.
  WinTray(MessageWindow& loop, ServiceReporter& reporter, TrayPictures pictures);
  ~WinTray() override;
  WinTray(const WinTray&) = delete;
  WinTray& operator=(const WinTray&) = delete;

  // The window whose taskbar button is hidden and that owns the menu.
  void setMainWindow(HWND window) { window_ = window; }
  HWND mainWindow() const { return window_; }
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  // The items a right click offers; they must outlive the adapter.
  void setMenu(const PopupMenu* items) { items_ = items; }

  void setIcon(TrayIcon icon) override;
  void setTaskbarButtonVisible(bool visible) override;
  bool taskbarButtonVisible() const override { return taskbarVisible_; }
  // Whether the shell took the icon; tried again when it did not.
  bool available() const override;

  // The picture shown now.
  HICON shownIcon() const { return shown_; }

 private:
  static LRESULT CALLBACK watcherProcedure(HWND, UINT, WPARAM, LPARAM);
  NOTIFYICONDATAW data(UINT flags) const;
  bool add() const;
  LRESULT mouse(LPARAM message);
  void showMenu();

  MessageWindow& loop_;
  ServiceReporter& reporter_;
  TrayPictures pictures_;
  UINT callback_;
  HICON shown_;
  UINT taskbarCreated_;
  HWND watcher_ = nullptr;
  mutable bool added_ = false;
  HWND window_ = nullptr;
  std::function<void()> onClick_;
  const PopupMenu* items_ = nullptr;
  bool taskbarVisible_ = true;
};

}  // namespace fw::windows
