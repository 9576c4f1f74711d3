#include "WinampWindow.h"

#include <string>

#include "text/Windows1252Literal.h"
#include "wintext/CodePageText.h"
#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::windows {

WinampWindow::WinampWindow(ServiceReporter& reporter) : reporter_(reporter) {
  reporter_.using_(kService, "Winamp-Fenster (WM_COMMAND)");
}

bool WinampWindow::exists() {
  window_ = FindWindowW(kWindowClass, nullptr);
  return window_ != nullptr;
}

void WinampWindow::sendCommand(int id) {
  // The player may have ended since it was found: look again then.
  if (window_ == nullptr || !IsWindow(window_)) exists();
  if (window_ == nullptr) return reporter_.failed(kService, "kein Winamp-Fenster für Befehl "_cp1252 + std::to_string(id));
  DWORD_PTR result = 0;
  SetLastError(0);
  if (SendMessageTimeoutW(window_, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                          kSendTimeoutMs, &result) != 0)
    return;
  const DWORD error = GetLastError();
  const std::string why = error == ERROR_TIMEOUT || error == 0
                              ? "Winamp antwortet nicht"
                              : withSystemMessage("nicht zugestellt", systemErrorText(error));
  reporter_.failed(kService, "Befehl " + std::to_string(id) + ": " + why);
}

}  // namespace fw::windows
