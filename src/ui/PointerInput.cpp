#include "PointerInput.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "model/Control.h"

namespace fw::ui {

PointerInput::PointerInput(Control& control, QWidget& widget) : QObject(&widget), control_(control) {
  widget.setMouseTracking(true);
  widget.installEventFilter(this);
}

bool PointerInput::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const bool inside = widget->rect().contains(mouse->position().toPoint());
      if (mouse->button() != Qt::LeftButton || !inside || !control_.onClick) break;
      control_.onClick();
      // The click was the control's: the window under it does not see it.
      return true;
    }
    case QEvent::MouseButtonDblClick:
      if (control_.onDblClick) control_.onDblClick();
      break;
    case QEvent::Enter:
    case QEvent::MouseMove:
      if (control_.onHover) control_.onHover();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace fw::ui
