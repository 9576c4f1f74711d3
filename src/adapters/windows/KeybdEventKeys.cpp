#include "KeybdEventKeys.h"

#include <windows.h>

#include "platform/ServiceReporter.h"

namespace fw::windows {

std::uint8_t layoutScanCode(std::uint8_t vk, std::uint8_t coreScan) {
  if (coreScan == 0) return 0;
  return static_cast<std::uint8_t>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) & 0xFF);
}

KeybdEventKeys::KeybdEventKeys(ServiceReporter& reporter) { reporter.using_(kService, "keybd_event"); }

void KeybdEventKeys::keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) {
  // keybd_event tells nothing of its outcome: there is no failure to report.
  ::keybd_event(vk, layoutScanCode(vk, scan), flags, 0);
}

}  // namespace fw::windows
