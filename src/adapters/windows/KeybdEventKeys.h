#pragma once
// Keys through keybd_event, as Windows programs see a keyboard's own. The
// core hands over Windows codes and flags already; only the scan code is
// taken afresh from MapVirtualKeyA, so that it is the one of the user's
// keyboard layout rather than the core's US table. A key the core sends
// without a scan code (the modifiers, the Tab and Print Screen taps) goes
// without one here too.
#include "platform/KeyInjector.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class KeybdEventKeys : public KeyInjector {
 public:
  static constexpr char kService[] = "Tastatur";

  explicit KeybdEventKeys(ServiceReporter& reporter);
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;
};

// The scan code that goes with `vk`: MapVirtualKeyA's, or 0 when the core
// asked for none.
std::uint8_t layoutScanCode(std::uint8_t vk, std::uint8_t coreScan);

}  // namespace fw::windows
