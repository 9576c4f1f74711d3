#pragma once
// The real services behind every port of the program on a Linux desktop:
// Qt for timers, the serial port, boxes, the tray, HTTP, the screen and the
// clock; the chosen input backend (X11 or a Wayland compositor's) for keys
// and pointer; X11 for the monitor; PulseAudio for the volume;
// D-Bus for the media player and power, BlueZ for the paired phones; the
// desktop for programs, files and autostart. Each says through the reporter which backend it uses, or
// that its service is missing here.
#include <memory>

#include "ConnectNotingPort.h"
#include "PortRouter.h"
#include "base/Ports.h"
#include "platform/Autostart.h"
#include "platform/Shell.h"
#include "linux/posix/PosixFiles.h"
#include "linux/pulse/PulseMixer.h"
#include "linux/sound/DesktopSound.h"
#include "linux/dbus/LogindPower.h"
#include "linux/dbus/MprisMediaPlayer.h"
#include "linux/bluez/BluezSerialPort.h"
#include "qt/QtApplication.h"
#include "qt/QtDialogs.h"
#include "qt/QtHttp.h"
#include "qt/QtLocalTime.h"
#include "qt/QtScreen.h"
#include "qt/QtSerialPort.h"
#include "qt/QtTimerService.h"
#include "qt/QtTray.h"
#include "linux/x11/DpmsMonitor.h"
#include "linux/input/InputBackends.h"

namespace fw::desktop {

struct DesktopPorts {
  // `folder`: the program's folder, for what a backend keeps between runs.
  DesktopPorts(ServiceReporter& reporter, const input::Request& input, const std::string& folder);

  Ports ports();

  qt::QtTimerService timers;
  qt::QtDialogs dialogs;
  posix::PosixFiles files;
  qt::QtSerialPort serial;
  bluez::BluezSerialPort phones;
  PortRouter router;
  qt::QtTray tray;
  qt::QtApplication application;
  std::shared_ptr<x11::X11Connection> x11;
  input::Devices input;
  ConnectNotingPort link;
  x11::DpmsMonitor monitor;
  pulse::PulseMixer mixer;
  dbus::MprisMediaPlayer mediaPlayer;
  dbus::LogindPower power;
  std::unique_ptr<Shell> shell;
  sound::DesktopSound sound;
  qt::QtScreen screen;
  qt::QtLocalTime localTime;
  std::unique_ptr<Autostart> autostart;
  qt::QtHttp http;
};

}  // namespace fw::desktop
