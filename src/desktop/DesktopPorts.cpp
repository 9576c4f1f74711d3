#include "DesktopPorts.h"

#include "Pictures.h"
#include "linux/desktop/DesktopServices.h"
#include "platform/Autostart.h"
#include "platform/Shell.h"
#include "linux/x11/X11Connection.h"

namespace fw::desktop {

DesktopPorts::DesktopPorts(ServiceReporter& reporter, const input::Request& inputRequest, const std::string& folder)
    : phones(reporter),
      router(serial, phones),
      tray(reporter, {ui::trayIcon(TrayIcon::Yellow), ui::trayIcon(TrayIcon::Green), ui::trayIcon(TrayIcon::Blue)}),
      x11(x11::X11Connection::open(reporter)),
      input(input::openDevices(inputRequest, x11, reporter, folder)),
      link(router, [this] { input.linkConnected(); }),
      monitor(x11, reporter),
      mixer(reporter),
      mediaPlayer(reporter),
      power(reporter),
      shell(desktop::makeDesktopShell(reporter)),
      sound(reporter),
      autostart(desktop::makeXdgAutostart(files)),
      http(reporter) {}

Ports DesktopPorts::ports() {
  return Ports{timers, dialogs, files, link, tray, application,
               ActionPorts{*input.keys, *input.pointer, mixer, mediaPlayer, power, monitor, *shell, sound, screen, localTime},
               ShellPorts{*autostart, http}};
}

}  // namespace fw::desktop
