#pragma once
// The main window: a fixed frame with the close and minimize boxes, the
// main menu, the client area narrow or wide as the model says, centred on
// the screen when first shown; the KeyMap list's context menu at the
// pointer; the tray's menu made from the same items for the tray adapter.
#include "FormWindow.h"

namespace fw {
class TForm1;
}

namespace fw::winui {

class MainWindow : public FormWindow {
 public:
  explicit MainWindow(TForm1& form);
  ~MainWindow() override;

  // The tray menu's items as a popup menu (the caller owns it); a command
  // chosen from it goes to `chooseMenuItem`.
  HMENU makeTrayMenu();
  bool chooseMenuItem(UINT command) { return menus().choose(command); }

 protected:
  void placeOnScreen() override;

 private:
  TForm1& form1_;
};

// A tool window opened over the main window (the event editor, the
// settings dialog): centred on the main window each time it is shown, and
// kept above it.
class DialogWindow : public FormWindow {
 public:
  DialogWindow(Form& form, FormWindow& mainWindow);

 protected:
  void placeOnScreen() override;
  bool placeAtEachShow() const override { return true; }

 private:
  FormWindow& mainWindow_;
};

}  // namespace fw::winui
