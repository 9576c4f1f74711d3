#include "OverlayView.h"

#include <QLabel>
#include <QScreen>

#include "actions/TForm4.h"
#include "actions/TForm5.h"
#include "actions/TForm6.h"

namespace fw::ui {

namespace {

constexpr Qt::WindowFlags kOnTop =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

double opacity(int alphaBlendValue) { return alphaBlendValue / 255.0; }

}  // namespace

PopupView::PopupView(TForm4& form) : FormView(form, kOnTop) {
  setBackground(TForm4::kColor);
  setWindowOpacity(opacity(TForm4::kAlphaBlendValue));
}

void PopupView::placeOnScreen() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->geometry().center());
  move(frame.topLeft());
}

ClockView::ClockView(TForm5& form) : FormView(form, kOnTop) {
  setBackground(TForm5::kColor);
  setWindowOpacity(opacity(TForm5::kAlphaBlendValue));
  if (auto* label = qobject_cast<QLabel*>(widgetOf("Label1"))) label->setAlignment(Qt::AlignCenter);
}

WarningView::WarningView(TForm6& form)
    : FormView(form, Qt::Tool | Qt::FramelessWindowHint), form6_(form) {
  setBackground(TForm6::kColor);
}

void WarningView::placeOnScreen() { move(form6_.Left, form6_.Top); }

}  // namespace fw::ui
