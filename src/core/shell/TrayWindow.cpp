#include "shell/TrayWindow.h"

#include "base/TForm1.h"
#include "platform/Tray.h"
#include "base/LogPane.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {
const char* const kNoTray =
    "Kein Infobereich für das Tray-Symbol: Fernwink wird in die Taskleiste minimiert."_cp1252;
}  // namespace

TrayWindow::TrayWindow(TForm1& form, Tray& tray, LogPane& log) : form_(form), tray_(tray), log_(log) {
  form_.Maximieren1.onClick = [this] { Maximieren1Click(); };
  form_.Timer10.onTimer = [this] { Timer10Timer(); };
}

void TrayWindow::Minimieren1Click() {
  if (!tray_.available()) return minimizeToTaskbar();
  if (tray_.taskbarButtonVisible()) tray_.setTaskbarButtonVisible(false);
  form_.hide();
}

void TrayWindow::CoolTrayIcon1Click() {
  if (!tray_.taskbarButtonVisible()) tray_.setTaskbarButtonVisible(true);
  form_.show();
  form_.setMinimized(false);
}

void TrayWindow::Maximieren1Click() { CoolTrayIcon1Click(); }

void TrayWindow::Timer10Timer() {
  form_.Timer10.stop();
  if (!tray_.available()) return minimizeToTaskbar();
  form_.hide();
  tray_.setTaskbarButtonVisible(false);
}

bool TrayWindow::NoMinimize(std::uint32_t command) {
  if (command != kScMinimize) return false;
  Minimieren1Click();
  return true;
}

bool TrayWindow::ApplicationEvents1Message(CommandTarget target, std::uint32_t command) {
  if (target != CommandTarget::ApplicationWindow || command != kScMinimize) return false;
  Minimieren1Click();
  return true;
}

// Hidden without a tray icon the window could never be brought back; the
// taskbar keeps it in reach. Said once, in the log.
void TrayWindow::minimizeToTaskbar() {
  if (!toldNoTray_) log_.appendLog(kNoTray);
  toldNoTray_ = true;
  if (!tray_.taskbarButtonVisible()) tray_.setTaskbarButtonVisible(true);
  form_.setMinimized(true);
}

}  // namespace fw
