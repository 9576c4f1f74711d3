#pragma once
// The main window's life in the tray: both ways of minimizing go to the
// tray, the tray icon restores, a start from autostart goes there 50 ms
// after the show. Where the desktop has no tray, the window is minimized to
// the taskbar instead, so that it can always be brought back.
#include <cstdint>

namespace fw {

class LogPane;
class TForm1;
class Tray;

// The system command that minimizes a window, compared whole: its low four
// bits are not masked.
inline constexpr std::uint32_t kScMinimize = 0xF020;

// Where a system command is sent: the application's own window (the hidden
// one that owns the taskbar button) or another one.
enum class CommandTarget { ApplicationWindow, OtherWindow };

class TrayWindow {
 public:
  TrayWindow(TForm1& form, Tray& tray, LogPane& log);

  void Minimieren1Click();    // to the tray
  void CoolTrayIcon1Click();  // left click on the tray icon: restore
  void Maximieren1Click();    // tray menu: restore
  void Timer10Timer();        // a start with "am": to the tray
  // The main window's system commands; true when handled here, false when
  // the command goes on to the default handling.
  bool NoMinimize(std::uint32_t command);
  // The application-wide hook for system commands; true marks a command
  // handled.
  bool ApplicationEvents1Message(CommandTarget target, std::uint32_t command);

 private:
  void minimizeToTaskbar();

  TForm1& form_;
  Tray& tray_;
  LogPane& log_;
  bool toldNoTray_ = false;
};

}  // namespace fw
