#include "ProgramWindows.h"

#include <initializer_list>

#include "app/Program.h"

namespace fw::winui {

ProgramWindows::ProgramWindows(Program& program)
    : program_(program),
      main_(program.form1()),
      editor_(*program.form("TForm2"), main_),
      settings_(*program.form("TForm3"), main_),
      popup_(static_cast<TForm4&>(*program.form("TForm4"))),
      clock_(static_cast<TForm5&>(*program.form("TForm5"))),
      warning_(static_cast<TForm6&>(*program.form("TForm6"))) {
  for (FormWindow* window :
       std::initializer_list<FormWindow*>{&main_, &editor_, &settings_, &popup_, &clock_, &warning_}) {
    window->mayClose = [this] { return program_.ended(); };
    window->showIfVisible();
  }
  // Minimizing by the window's box or its system menu is the one system
  // command the program takes over.
  main_.onMinimize = [this] { program_.trayWindow().NoMinimize(kScMinimize); };
}

void ProgramWindows::onEnded(std::function<void()> ended) {
  for (FormWindow* window :
       std::initializer_list<FormWindow*>{&main_, &editor_, &settings_, &popup_, &clock_, &warning_})
    window->onEnded = ended;
}

HWND ProgramWindows::inFront() {
  for (DialogWindow* dialog : {&settings_, &editor_})
    if (IsWindowVisible(dialog->handle()) && IsWindowEnabled(dialog->handle())) return dialog->handle();
  return main_.handle();
}

}  // namespace fw::winui
