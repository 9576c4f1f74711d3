#pragma once
// Forwards the pointer's clicks, double clicks and moves over a widget that
// has no click signal of its own (labels, pictures, panels, memos) to its
// control's handlers.
#include <QObject>

namespace fw {
class Control;
}

namespace fw::ui {

class PointerInput : public QObject {
 public:
  PointerInput(Control& control, QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Control& control_;
};

}  // namespace fw::ui
