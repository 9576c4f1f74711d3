#include "OverlayView.h"

#include <QFontMetrics>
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

// The font the screen's width sets holds eight digits; a longer time (the
// "PM" of a twelve-hour clock, a locale's own format) gets a smaller one,
// so that the whole time shows.
void shrinkToFit(QLabel& label) {
  QFont font = label.font();
  const int room = label.width();
  const auto fits = [&](int pixels) {
    font.setPixelSize(pixels);
    return QFontMetrics(font).horizontalAdvance(label.text()) <= room;
  };
  const int designed = font.pixelSize();
  if (room <= 0 || designed <= 1 || fits(designed)) return;
  int small = 1;  // the largest size known to fit, or the least there is
  int large = designed;  // a size known not to fit
  while (large - small > 1) {
    const int middle = (small + large) / 2;
    (fits(middle) ? small : large) = middle;
  }
  font.setPixelSize(small);
  label.setFont(font);
}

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
  if (auto* label = qobject_cast<QLabel*>(widgetOf("Label1"))) {
    label->setAlignment(Qt::AlignCenter);
    shrinkToFit(*label);
  }
}

void ClockView::controlShown(QWidget& widget, const Control&) {
  if (auto* label = qobject_cast<QLabel*>(&widget)) shrinkToFit(*label);
}

WarningView::WarningView(TForm6& form)
    : FormView(form, Qt::Tool | Qt::FramelessWindowHint), form6_(form) {
  setBackground(TForm6::kColor);
}

void WarningView::placeOnScreen() { move(form6_.Left, form6_.Top); }

}  // namespace fw::ui
