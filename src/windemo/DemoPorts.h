#pragma once
// The program's ports for a look at its windows on Windows: the system's
// own boxes and file dialogs, every other port a recording stand-in, its
// files in memory, its timers on virtual time that follows the real clock.
// The one place where the Windows program is assembled until the Win32
// ports are wired in.
#include "fake/ActionStandIns.h"
#include "fake/FakeSerialPort.h"
#include "fake/MemoryFiles.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingTray.h"
#include "fake/ShellStandIns.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"
#include "base/Ports.h"
// After the core: windows.h defines the core's key names as macros.
#include "windows/WinDialogs.h"

namespace fw::windemo {

struct DemoPorts {
  fake::Transcript transcript;
  fake::VirtualClock clock;
  windows::WinDialogs dialogs;
  fake::FakeSerialPort serial{transcript};
  fake::RecordingTray tray{transcript};
  fake::RecordingApplication application{transcript};
  fake::MemoryFiles files;
  fake::ActionStandIns actions{transcript, [this](const std::string& f) { return files.content.count(f) > 0; }};
  fake::ShellStandIns shell{transcript, [] { return fake::HttpAnswer{}; }};

  Ports ports() { return {clock, dialogs, files, serial, tray, application, actions.ports(), shell.ports()}; }
};

}  // namespace fw::windemo
