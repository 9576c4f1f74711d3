#include "WindowsPorts.h"

#include "Pictures.h"
#include "platform/ServiceReporter.h"
#include "text/Windows1252Literal.h"

namespace fw::windesktop {

namespace {

windows::TrayPictures trayPictures() {
  return {winui::trayIcon(TrayIcon::Yellow), winui::trayIcon(TrayIcon::Green), winui::trayIcon(TrayIcon::Blue)};
}

}  // namespace

void MainWindowMonitor::bind(HWND mainWindow) {
  command_ = std::make_unique<windows::MonitorPowerCommand>(mainWindow, reporter_);
}

void MainWindowMonitor::setPower(bool on) {
  if (command_) return command_->setPower(on);
  // Only the program's start comes before the window: no action runs then.
  reporter_.failed(windows::MonitorPowerCommand::kService, "noch kein Fenster, an das der Befehl gehen könnte"_cp1252);
}

MainWindowShell::MainWindowShell(ServiceReporter& reporter)
    : reporter_(reporter), shell_(std::make_unique<windows::ShellExecuteShell>(reporter)) {}

void MainWindowShell::bind(HWND mainWindow) {
  shell_ = std::make_unique<windows::ShellExecuteShell>(reporter_, mainWindow);
}

WindowsPorts::WindowsPorts(ServiceReporter& reporter, const std::string& folder, const std::string& logonFolder)
    : tray(loop, reporter, trayPictures()),
      keys(reporter, windows::heldFileIn(folder, "keys")),
      pointer(reporter, windows::CursorCalls::system(), windows::heldFileIn(folder, "buttons")),
      mixer(reporter),
      mediaPlayer(reporter),
      power(reporter),
      monitor(reporter),
      shell(reporter),
      sound(reporter),
      autostart(logonFolder),
      http(reporter) {}

Ports WindowsPorts::ports() {
  return Ports{timers, dialogs, files, serial, tray, application,
               ActionPorts{keys, pointer, mixer, mediaPlayer, power, monitor, shell, sound, screen, localTime},
               ShellPorts{autostart, http}};
}

void WindowsPorts::bindMainWindow(HWND mainWindow, const PopupMenu& trayMenu) {
  dialogs.setOwner(mainWindow);
  tray.setMainWindow(mainWindow);
  tray.setMenu(&trayMenu);
  monitor.bind(mainWindow);
  shell.bind(mainWindow);
}

}  // namespace fw::windesktop
