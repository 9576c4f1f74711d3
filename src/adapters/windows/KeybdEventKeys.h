#pragma once
// Keys through keybd_event, as Windows programs see a keyboard's own. The
// core hands over Windows codes and flags already; only the scan code is
// taken afresh from MapVirtualKeyA, so that it is the one of the user's
// keyboard layout rather than the core's US table. A key the core sends
// without a scan code (the modifiers, the Tab and Print Screen taps) goes
// without one here too.
//
// Windows keeps an injected key down after the program that pressed it is
// killed: the keys held are kept in a file while they are, and the next
// start lets go of those still down.
#include <map>
#include <memory>
#include <utility>

#include "platform/KeyInjector.h"
#include "portable/HeldRecord.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class KeybdEventKeys : public KeyInjector {
 public:
  static constexpr char kService[] = "Tastatur";

  // Without `held`, nothing is kept.
  explicit KeybdEventKeys(ServiceReporter& reporter, std::unique_ptr<portable::HeldFileStore> held = nullptr);
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  void letGoOfAbortedRun(ServiceReporter& reporter);

  // The keys down, by code and extended flag, with the scan code they went
  // down with.
  std::map<std::pair<std::uint8_t, bool>, std::uint8_t> down_;
  portable::HeldRecord held_;
};

// The scan code that goes with `vk`: MapVirtualKeyA's, or 0 when the core
// asked for none.
std::uint8_t layoutScanCode(std::uint8_t vk, std::uint8_t coreScan);

}  // namespace fw::windows
