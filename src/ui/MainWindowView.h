#pragma once
// The main window: a fixed frame with the close and minimize boxes, the
// main menu, the client area narrow or wide as the model says, centred on
// the screen when first shown; the KeyMap list's context menu at the pointer.
#include "FormView.h"

class QMenu;

namespace fw {
class TForm1;
}

namespace fw::ui {

class MainWindowView : public FormView {
 public:
  explicit MainWindowView(TForm1& form);
  ~MainWindowView() override;

  QMenu& listMenu() const { return *listMenu_; }
  // Puts the tray menu's items into the tray icon's menu, kept in step
  // with the model like the others.
  void fillTrayMenu(QMenu& menu);

 protected:
  void placeOnScreen() override;

 private:
  TForm1& form1_;
  QMenu* listMenu_;
};

}  // namespace fw::ui
