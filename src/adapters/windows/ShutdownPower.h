#pragma once
// Restart and shutdown through InitiateSystemShutdownExW, which shows the
// users the message and the time left and carries the shutdown out even if
// Fernwink has ended by then; AbortSystemShutdownW calls it off. Open
// programs are closed without asking, as the system's "shutdown -f" does.
// Both need the caller's SE_SHUTDOWN_NAME privilege switched on first. A
// refusal is a log line with the system's reason.
#include <windows.h>

#include <string>

#include "platform/Power.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

// The system calls, so that a test can make them fail.
struct ShutdownCalls {
  BOOL(WINAPI* initiate)(LPWSTR machine, LPWSTR message, DWORD seconds, BOOL force, BOOL restart, DWORD reason);
  BOOL(WINAPI* abort)(LPWSTR machine);
  static ShutdownCalls system();
};

// Switches the shutdown privilege of this process's token on. False, with
// the system's reason, when the user does not hold it.
bool enableShutdownPrivilege(std::string& reason);

class ShutdownPower : public Power {
 public:
  static constexpr char kService[] = "Neustart/Herunterfahren";

  explicit ShutdownPower(ServiceReporter& reporter, ShutdownCalls calls = ShutdownCalls::system());

  void schedule(PowerAction action, int seconds, std::string_view message) override;
  void abort() override;

 private:
  bool privileged(const char* call);
  void refused(const char* call);

  ServiceReporter& reporter_;
  ShutdownCalls calls_;
};

}  // namespace fw::windows
