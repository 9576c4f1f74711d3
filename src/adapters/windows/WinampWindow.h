#pragma once
// The media player's command window: the top-level window of class
// "Winamp v1.x", whatever its title, sent WM_COMMAND with the command's
// identifier. The send waits until the player has handled the command, but
// a player that hangs costs kSendTimeoutMs and a log line, never a hang of
// the program.
#include <windows.h>

#include "platform/MediaPlayerWindow.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class WinampWindow : public MediaPlayerWindow {
 public:
  static constexpr char kService[] = "Medienspieler";
  static constexpr wchar_t kWindowClass[] = L"Winamp v1.x";
  static constexpr UINT kSendTimeoutMs = 2000;

  explicit WinampWindow(ServiceReporter& reporter);

  bool exists() override;
  void sendCommand(int id) override;

 private:
  ServiceReporter& reporter_;
  // The window found by the last exists(), for the command that follows.
  HWND window_ = nullptr;
};

}  // namespace fw::windows
