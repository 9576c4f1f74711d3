#include "MainWindowView.h"

#include <QCursor>
#include <QMenu>
#include <QScreen>

#include "base/TForm1.h"

namespace fw::ui {

namespace {
constexpr Qt::WindowFlags kFixedFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;
}  // namespace

MainWindowView::MainWindowView(TForm1& form) : FormView(form, kFixedFrame), form1_(form) {
  setBackground(kClGradientInactiveCaption);
  addMenuBar(form.MainMenu1);
  listMenu_ = menus().makePopupMenu(form.PopupMenu2, this);
  form.ListView1.showPopupMenu = [this] { listMenu_->popup(QCursor::pos()); };
}

MainWindowView::~MainWindowView() { form1_.ListView1.showPopupMenu = nullptr; }

void MainWindowView::fillTrayMenu(QMenu& menu) { menus().fillPopupMenu(menu, form1_.PopupMenu1); }

void MainWindowView::placeOnScreen() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

}  // namespace fw::ui
