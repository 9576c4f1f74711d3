#pragma once
// The borderless windows the actions show: the popup (centred on the
// screen, on top, partly transparent), the full-screen clock (at the top
// left of the screen, on top, partly transparent) and the shutdown warning
// (where the model puts it). None of them takes the focus; their size is
// the model's; a click anywhere is the window's click.
#include "FormWindow.h"

namespace fw {
class TForm4;
class TForm5;
class TForm6;
}  // namespace fw

namespace fw::winui {

class PopupWindow : public FormWindow {
 public:
  explicit PopupWindow(TForm4& form);

 protected:
  void placeOnScreen() override;
  bool placeAtEachShow() const override { return true; }
};

class ClockWindow : public FormWindow {
 public:
  explicit ClockWindow(TForm5& form);

 protected:
  void placeOnScreen() override { moveTo(0, 0); }
  bool placeAtEachShow() const override { return true; }
};

class WarningWindow : public FormWindow {
 public:
  explicit WarningWindow(TForm6& form);

 protected:
  void placeOnScreen() override;
  bool placeAtEachShow() const override { return true; }

 private:
  TForm6& form6_;
};

}  // namespace fw::winui
