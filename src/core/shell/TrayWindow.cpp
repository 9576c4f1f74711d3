#include "shell/TrayWindow.h"

#include "app/TForm1.h"
#include "platform/Tray.h"

namespace fw {

void TrayWindow::Minimieren1Click() {
  if (tray_.taskbarButtonVisible()) tray_.setTaskbarButtonVisible(false);
  form_.hide();
}

void TrayWindow::CoolTrayIcon1Click() {
  if (!tray_.taskbarButtonVisible()) tray_.setTaskbarButtonVisible(true);
  form_.show();
}

void TrayWindow::Timer10Timer() {
  form_.Timer10.stop();
  form_.hide();
  tray_.setTaskbarButtonVisible(false);
}

}  // namespace fw
