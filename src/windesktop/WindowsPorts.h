#pragma once
// The Win32 services behind every port of the program on Windows, all on
// the one message window of the loop's thread. The monitor and program
// start want the main window, which is made after the program that the
// ports serve: they are bound to it once it is there.
#include <memory>
#include <string>

#include "base/Ports.h"
#include "model/Menu.h"
#include "platform/KeyInjector.h"
#include "platform/Monitor.h"
#include "platform/Pointer.h"
#include "platform/Shell.h"
// After the core: windows.h defines the core's key names as macros.
#include "windows/CursorPointer.h"
#include "windows/KeybdEventKeys.h"
#include "windows/MessageWindow.h"
#include "windows/MonitorPowerCommand.h"
#include "windows/RegistryAutostart.h"
#include "windows/ShellExecuteShell.h"
#include "windows/ShutdownPower.h"
#include "windows/WinApplication.h"
#include "windows/WinDialogs.h"
#include "windows/WinFiles.h"
#include "windows/WinHttp.h"
#include "windows/WinLocalTime.h"
#include "windows/WinMixer.h"
#include "windows/WinScreen.h"
#include "windows/WinSerialPort.h"
#include "windows/WinSound.h"
#include "windows/WinTimerService.h"
#include "windows/WinHeldFile.h"
#include "windows/WinTray.h"
#include "windows/WinampWindow.h"

namespace fw::windesktop {

// The monitor's power through the main window, once it is bound.
class MainWindowMonitor : public Monitor {
 public:
  explicit MainWindowMonitor(ServiceReporter& reporter) : reporter_(reporter) {}
  void bind(HWND mainWindow);
  void setPower(bool on) override;

 private:
  ServiceReporter& reporter_;
  std::unique_ptr<windows::MonitorPowerCommand> command_;
};

// Program start with the main window as the owner of the shell's boxes,
// once it is bound; without an owner before.
class MainWindowShell : public Shell {
 public:
  explicit MainWindowShell(ServiceReporter& reporter);
  void bind(HWND mainWindow);
  void open(std::string_view target) override { shell_->open(target); }

 private:
  ServiceReporter& reporter_;
  std::unique_ptr<windows::ShellExecuteShell> shell_;
};

struct WindowsPorts {
  // `reporter` hears which services are missing or fail; it must outlive
  // the ports. `folder`: the program's folder, whose program the keys and
  // buttons it holds down are kept for. The start at logon uses
  // `logonFolder` when not empty.
  WindowsPorts(ServiceReporter& reporter, const std::string& folder, const std::string& logonFolder = {});

  Ports ports();
  // The main window: the owner of boxes and the shell's windows, the
  // window the tray hides and restores, the monitor's command window.
  void bindMainWindow(HWND mainWindow, const PopupMenu& trayMenu);

  windows::MessageWindow loop;
  windows::WinTimerService timers{loop};
  windows::WinDialogs dialogs;
  windows::WinFiles files;
  windows::WinSerialPort serial{loop};
  windows::WinTray tray;
  windows::WinApplication application;
  windows::KeybdEventKeys keys;
  windows::CursorPointer pointer;
  windows::WinMixer mixer;
  windows::WinampWindow mediaPlayer;
  windows::ShutdownPower power;
  MainWindowMonitor monitor;
  MainWindowShell shell;
  windows::WinSound sound;
  windows::WinScreen screen;
  windows::WinLocalTime localTime;
  windows::RegistryAutostart autostart;
  windows::WinHttp http;
};

}  // namespace fw::windesktop
