#include "OverlayWindows.h"

#include "Widgets.h"
#include "actions/TForm4.h"
#include "actions/TForm5.h"
#include "actions/TForm6.h"

namespace fw::winui {

namespace {

constexpr Frame kOnTop{WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, false};
constexpr Frame kBorderless{WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, false};

}  // namespace

PopupWindow::PopupWindow(TForm4& form) : FormWindow(form, kOnTop) {
  setBackground(TForm4::kColor);
  setOpacity(TForm4::kAlphaBlendValue);
}

void PopupWindow::placeOnScreen() {
  const RECT frame = frameRect();
  moveTo((GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2,
         (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2);
}

ClockWindow::ClockWindow(TForm5& form) : FormWindow(form, kOnTop) {
  setBackground(TForm5::kColor);
  setOpacity(TForm5::kAlphaBlendValue);
  if (auto* label = dynamic_cast<LabelWidget*>(widgetOf("Label1"))) {
    label->setCentred(true);
    label->show();
  }
}

WarningWindow::WarningWindow(TForm6& form) : FormWindow(form, kBorderless), form6_(form) {
  setBackground(TForm6::kColor);
}

void WarningWindow::placeOnScreen() { moveToDesign(form6_.Left, form6_.Top); }

}  // namespace fw::winui
