#include "PathField.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace fw::ui {

namespace {

// The toolkit's line edit keeps this much room either side of its text.
constexpr int kHorizontalMargin = 2;

}  // namespace

QRect PathField::textArea() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  return area.adjusted(margins.left() + kHorizontalMargin, margins.top(), -margins.right() - kHorizontalMargin,
                       -margins.bottom());
}

QString PathField::shownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideLeft, textArea().width());
}

// Scrolled to its end, the toolkit's field cuts the first letter it shows
// through the middle; the user typing sees the field as the toolkit draws it.
void PathField::paintEvent(QPaintEvent* event) {
  if (hasFocus() || text().isEmpty()) return QLineEdit::paintEvent(event);
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.drawText(textArea(), int(Qt::AlignLeft | Qt::AlignVCenter), shownText());
}

}  // namespace fw::ui
