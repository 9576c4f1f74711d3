#include "ControlLook.h"

#include <QPalette>

#include "DesignColors.h"
#include "DesignFonts.h"
#include "QtText.h"
#include "model/Control.h"
#include "model/Form.h"

namespace fw::ui {

namespace {

using K = ControlKind;

// Where a control's own colour goes: the field of edits and lists, the
// face of everything else.
QPalette::ColorRole colorRole(ControlKind kind) {
  switch (kind) {
    case K::Edit:
    case K::Memo:
    case K::ComboBox:
    case K::ListBox: return QPalette::Base;
    case K::Button: return QPalette::Button;
    default: return QPalette::Window;
  }
}

void showColors(QWidget& w, const Control& c) {
  QPalette palette = w.palette();
  if (const auto color = designColor(c.color())) {
    palette.setColor(colorRole(c.kind()), *color);
    if (colorRole(c.kind()) == QPalette::Window) w.setAutoFillBackground(true);
  }
  const std::string& textColor = c.font().color.empty() ? c.fontColor() : c.font().color;
  if (const auto color = designColor(textColor))
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, *color);
  w.setPalette(palette);
}

void showFont(QWidget& w, const Control& c) {
  QFont font = designFont(c.font(), c.owner().font());
  const std::string& style = c.fontStyle();
  font.setUnderline(style.find("fsUnderline") != std::string::npos);
  if (style.find("fsBold") != std::string::npos) font.setBold(true);
  if (style.find("fsItalic") != std::string::npos) font.setItalic(true);
  w.setFont(font);
}

void showCursor(QWidget& w, const Control& c) {
  const bool hand = c.cursor() == "crHandPoint";
  if (hand == w.testAttribute(Qt::WA_SetCursor) && (!hand || w.cursor().shape() == Qt::PointingHandCursor)) return;
  if (hand)
    w.setCursor(Qt::PointingHandCursor);
  else
    w.unsetCursor();
}

}  // namespace

// A resize lays a control's content out again (a long log pane costs
// milliseconds): a control is resized only when its place changed, and
// measured only when its content decides its size.
void placeControl(QWidget& w, const Control& c) {
  const Place& p = c.place();
  if (p.width <= 0 || p.height <= 0) w.adjustSize();
  const int width = p.width > 0 ? p.width : w.sizeHint().width();
  const int height = p.height > 0 ? p.height : w.sizeHint().height();
  const QRect place(p.left, p.top, width, height);
  if (w.geometry() != place) w.setGeometry(place);
}

void showLook(QWidget& w, const Control& c) {
  w.setVisible(c.visible());
  w.setEnabled(c.enabled());
  // A field that takes typed text may be too narrow for it: the tooltip
  // shows it whole.
  w.setToolTip(toQt(c.hint().empty() && c.editable() ? c.text() : c.hint()));
  showColors(w, c);
  showFont(w, c);
  showCursor(w, c);
}

}  // namespace fw::ui
