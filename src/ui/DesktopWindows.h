#pragma once
// The six windows of the program on screen, each a view of its model, with
// the main window's close box and minimize wired to the program.
#include <memory>

#include "DialogView.h"
#include "MainWindowView.h"
#include "OverlayView.h"

namespace fw {
class Program;
}

namespace fw::ui {

class DesktopWindows {
 public:
  explicit DesktopWindows(Program& program);

  MainWindowView& main() { return main_; }
  DialogView& editor() { return editor_; }
  DialogView& settings() { return settings_; }
  PopupView& popup() { return popup_; }
  ClockView& clock() { return clock_; }
  WarningView& warning() { return warning_; }

 private:
  Program& program_;
  MainWindowView main_;
  DialogView editor_;
  DialogView settings_;
  PopupView popup_;
  ClockView clock_;
  WarningView warning_;
};

}  // namespace fw::ui
