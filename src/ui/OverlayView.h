#pragma once
// The borderless windows the actions show: the popup (centred, on top,
// partly transparent), the full-screen clock (at the top of the screen, on
// top, partly transparent) and the shutdown warning (where the model puts
// it). Their size is the model's; a click anywhere is the window's click.
#include "FormView.h"

namespace fw {
class TForm4;
class TForm5;
class TForm6;
}  // namespace fw

namespace fw::ui {

class PopupView : public FormView {
 public:
  explicit PopupView(TForm4& form);

 protected:
  void placeOnScreen() override;
};

class ClockView : public FormView {
 public:
  explicit ClockView(TForm5& form);

 protected:
  void placeOnScreen() override { move(0, 0); }
  void controlShown(QWidget& widget, const Control& control) override;
};

class WarningView : public FormView {
 public:
  explicit WarningView(TForm6& form);

 protected:
  void placeOnScreen() override;

 private:
  TForm6& form6_;
};

}  // namespace fw::ui
