#include "MonitorPowerCommand.h"

#include <string>

#include "wintext/CodePageText.h"
#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::windows {

MonitorPowerCommand::MonitorPowerCommand(HWND window, ServiceReporter& reporter)
    : window_(window), reporter_(reporter) {
  reporter_.using_(kService, "SC_MONITORPOWER");
}

void MonitorPowerCommand::setPower(bool on) {
  DWORD_PTR result = 0;
  // The window is the program's own, so the send runs its procedure at once;
  // the time-out is there should the assembly hand in another thread's.
  SetLastError(0);
  if (SendMessageTimeoutW(window_, WM_SYSCOMMAND, SC_MONITORPOWER, on ? kOn : kOff, SMTO_NORMAL, kSendTimeoutMs,
                          &result) != 0)
    return;
  reporter_.failed(kService, withSystemMessage(on ? "Einschalten abgelehnt" : "Ausschalten abgelehnt",
                                               systemErrorText(GetLastError())));
}

}  // namespace fw::windows
