#pragma once
// The tray icon and the application's taskbar button.
#include <string_view>

namespace fw {

enum class TrayIcon { Yellow, Green, Blue };

std::string_view trayIconName(TrayIcon icon);  // "yellowico", "greenico", "blaico"

class Tray {
 public:
  // The name its adapters report it under (ServiceReporter.h).
  static constexpr std::string_view kService = "Tray";

  virtual ~Tray() = default;
  virtual void setIcon(TrayIcon icon) = 0;
  virtual void setTaskbarButtonVisible(bool visible) = 0;
  virtual bool taskbarButtonVisible() const = 0;
  // Whether the desktop shows tray icons at all; where it does not, a window
  // sent to the tray could never be brought back.
  virtual bool available() const = 0;
};

}  // namespace fw
