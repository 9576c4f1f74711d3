#pragma once
// The running program: quit leaves the message loop once the current
// handler has returned (WM_QUIT comes after the messages already posted).
#include "platform/Application.h"

namespace fw::windows {

class WinApplication : public Application {
 public:
  void quit() override;
};

}  // namespace fw::windows
