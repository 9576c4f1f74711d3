#pragma once
// The monitor's power as the system command SC_MONITORPOWER (2 off, -1 on)
// sent to one of the program's own windows, whose default handling passes
// it on to the system. The window is handed in by the program's assembly;
// its procedure must leave WM_SYSCOMMAND to DefWindowProc.
#include <windows.h>

#include "platform/Monitor.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class MonitorPowerCommand : public Monitor {
 public:
  static constexpr char kService[] = "Monitor";
  static constexpr LPARAM kOff = 2;
  static constexpr LPARAM kOn = -1;
  static constexpr UINT kSendTimeoutMs = 5000;

  MonitorPowerCommand(HWND window, ServiceReporter& reporter);
  void setPower(bool on) override;

 private:
  HWND window_;
  ServiceReporter& reporter_;
};

}  // namespace fw::windows
