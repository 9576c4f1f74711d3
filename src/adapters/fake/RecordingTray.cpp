#include "RecordingTray.h"

#include "Transcript.h"

namespace fw::fake {

void RecordingTray::setIcon(TrayIcon icon) { transcript_.line("tray").word(trayIconName(icon)); }

void RecordingTray::setTaskbarButtonVisible(bool visible) {
  taskbarVisible_ = visible;
  transcript_.line("taskbar").word(visible ? "show" : "hide");
}

}  // namespace fw::fake
