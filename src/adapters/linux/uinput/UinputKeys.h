#pragma once
// Windows key events as evdev keys of the uinput device. The kernel and the
// compositor keep the modifier state and the layout: this adapter only
// presses and releases keys, and remembers which are down so that it can
// let go of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "linux/evdev/HeldKeys.h"
#include "platform/KeyInjector.h"
#include "linux/x11/ServiceGate.h"

namespace fw::uinput {

class UinputDevice;

class UinputKeys : public KeyInjector {
 public:
  UinputKeys(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter);
  // Lets go of every key still down before the device may go.
  ~UinputKeys() override;

  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  bool send(unsigned key, bool press);

  std::shared_ptr<UinputDevice> device_;
  x11::ServiceGate gate_;
  evdev::HeldKeys held_;
};

std::unique_ptr<KeyInjector> makeUinputKeys(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter);

}  // namespace fw::uinput
