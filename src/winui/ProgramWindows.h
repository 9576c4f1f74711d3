#pragma once
// The six windows of the program on screen, each a view of its model, with
// the main window's close box and minimize wired to the program.
#include <functional>

#include "MainWindow.h"
#include "OverlayWindows.h"

namespace fw {
class Program;
}

namespace fw::winui {

class ProgramWindows {
 public:
  explicit ProgramWindows(Program& program);

  MainWindow& main() { return main_; }
  DialogWindow& editor() { return editor_; }
  DialogWindow& settings() { return settings_; }
  PopupWindow& popup() { return popup_; }
  ClockWindow& clock() { return clock_; }
  WarningWindow& warning() { return warning_; }
  // The window the user works in: a dialog shown and usable over the
  // main window, else the main window. A box a handler opens belongs to it.
  HWND inFront();

  // Runs when a close box ends the program.
  void onEnded(std::function<void()> ended);

 private:
  Program& program_;
  MainWindow main_;
  DialogWindow editor_;
  DialogWindow settings_;
  PopupWindow popup_;
  ClockWindow clock_;
  WarningWindow warning_;
};

}  // namespace fw::winui
