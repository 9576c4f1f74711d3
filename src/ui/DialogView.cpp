#include "DialogView.h"

namespace fw::ui {

DialogView::DialogView(Form& form, QWidget& mainWindow)
    : FormView(form, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow) {}

void DialogView::placeOnScreen() {
  QRect frame = frameGeometry();
  frame.moveCenter(mainWindow_.frameGeometry().center());
  move(frame.topLeft());
}

void DialogView::showEvent(QShowEvent* event) {
  placeOnScreen();
  FormView::showEvent(event);
}

}  // namespace fw::ui
