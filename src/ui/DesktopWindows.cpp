#include "DesktopWindows.h"

#include <QApplication>

#include "DesignFonts.h"
#include "app/Program.h"

namespace fw::ui {

DesktopWindows::DesktopWindows(Program& program, bool overlaysBypassWindowManager)
    : program_(program),
      main_(program.form1()),
      editor_(*program.form("TForm2"), main_),
      settings_(*program.form("TForm3"), main_),
      popup_(static_cast<TForm4&>(*program.form("TForm4"))),
      clock_(static_cast<TForm5&>(*program.form("TForm5"))),
      warning_(static_cast<TForm6&>(*program.form("TForm6"))) {
  // What no window holds (the tray's menu, message boxes) speaks in the
  // windows' interface font too.
  QApplication::setFont(designFont(interfaceFont()));
  if (overlaysBypassWindowManager)
    for (FormView* overlay : std::initializer_list<FormView*>{&popup_, &clock_})
      overlay->setWindowFlag(Qt::X11BypassWindowManagerHint);
  for (FormView* view : std::initializer_list<FormView*>{&main_, &editor_, &settings_, &popup_, &clock_, &warning_}) {
    view->mayClose = [this] { return program_.ended(); };
    view->showIfVisible();
  }
  // Minimizing by the window's box or by the window manager is the one
  // system command the program takes over.
  main_.onMinimize = [this] { program_.trayWindow().NoMinimize(kScMinimize); };
}

QWidget& DesktopWindows::inFront() {
  for (DialogView* dialog : {&settings_, &editor_})
    if (dialog->isVisible() && dialog->isEnabled()) return *dialog;
  return main_;
}

}  // namespace fw::ui
