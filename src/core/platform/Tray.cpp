#include "platform/Tray.h"

namespace fw {

std::string_view trayIconName(TrayIcon icon) {
  switch (icon) {
    case TrayIcon::Yellow: return "yellowico";
    case TrayIcon::Green: return "greenico";
    case TrayIcon::Blue: return "blaico";
  }
  return "blaico";
}

}  // namespace fw
