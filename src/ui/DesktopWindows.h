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
  // Under XWayland the popup and the clock are left out of the window
  // manager's hands: it would give them the keyboard (sway does), and only
  // so do they keep their place above every window.
  explicit DesktopWindows(Program& program, bool overlaysBypassWindowManager = false);

  MainWindowView& main() { return main_; }
  DialogView& editor() { return editor_; }
  DialogView& settings() { return settings_; }
  PopupView& popup() { return popup_; }
  ClockView& clock() { return clock_; }
  WarningView& warning() { return warning_; }
  // The window the user works in: a dialog shown and usable over the
  // main window, else the main window. A box a handler opens belongs to it.
  QWidget& inFront();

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
