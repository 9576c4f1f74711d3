#include "ShutdownPower.h"

#include <reason.h>

#include "wintext/CodePageText.h"
#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::windows {

namespace {

// A planned shutdown for no reason of the system's own.
constexpr DWORD kReason = SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED;

}  // namespace

ShutdownCalls ShutdownCalls::system() { return {&InitiateSystemShutdownExW, &AbortSystemShutdownW}; }

bool enableShutdownPrivilege(std::string& reason) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
    reason = withSystemMessage("OpenProcessToken abgelehnt", systemErrorText(GetLastError()));
    return false;
  }
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  bool enabled = false;
  if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) {
    reason = withSystemMessage("LookupPrivilegeValue(SeShutdownPrivilege) abgelehnt", systemErrorText(GetLastError()));
  } else if (!AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr)) {
    reason = withSystemMessage("AdjustTokenPrivileges abgelehnt", systemErrorText(GetLastError()));
  } else if (const DWORD error = GetLastError(); error == ERROR_NOT_ALL_ASSIGNED) {
    // The call succeeds without granting what the user does not hold.
    reason = withSystemMessage("der Benutzer darf den Rechner nicht herunterfahren", systemErrorText(error));
  } else {
    enabled = true;
  }
  CloseHandle(token);
  return enabled;
}

ShutdownPower::ShutdownPower(ServiceReporter& reporter, ShutdownCalls calls) : reporter_(reporter), calls_(calls) {
  reporter_.using_(kService, "InitiateSystemShutdownEx");
}

void ShutdownPower::schedule(PowerAction action, int seconds, std::string_view message) {
  const char* call = "InitiateSystemShutdownEx";
  if (!privileged(call)) return;
  std::wstring text = wideForDisplay(message);
  const BOOL restart = action == PowerAction::Restart ? TRUE : FALSE;
  const DWORD delay = seconds > 0 ? static_cast<DWORD>(seconds) : 0;
  if (!calls_.initiate(nullptr, text.data(), delay, TRUE, restart, kReason)) refused(call);
}

void ShutdownPower::abort() {
  const char* call = "AbortSystemShutdown";
  if (!privileged(call)) return;
  if (!calls_.abort(nullptr)) refused(call);
}

bool ShutdownPower::privileged(const char* call) {
  std::string reason;
  if (enableShutdownPrivilege(reason)) return true;
  reporter_.failed(kService, std::string(call) + ": " + reason);
  return false;
}

void ShutdownPower::refused(const char* call) {
  reporter_.failed(kService, withSystemMessage(std::string(call) + " abgelehnt", systemErrorText(GetLastError())));
}

}  // namespace fw::windows
