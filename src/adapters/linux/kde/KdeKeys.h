#pragma once
// Windows key events as KWin's fake key presses: evdev key codes, which
// KWin types under its own keymap and whose modifier state it keeps itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "linux/x11/ServiceGate.h"
#include "linux/evdev/HeldKeys.h"
#include "platform/KeyInjector.h"

namespace fw::kde {

class KdeConnection;

class KdeKeys : public KeyInjector {
 public:
  KdeKeys(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter);
  // Lets go of every key still down: KWin would keep it pressed.
  ~KdeKeys() override;

  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  void send(unsigned key, bool press);
  // False once the compositor is gone; the keys held then are forgotten.
  bool connected();

  std::shared_ptr<KdeConnection> connection_;
  x11::ServiceGate gate_;
  evdev::HeldKeys held_;
};

std::unique_ptr<KeyInjector> makeKdeKeys(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter);

}  // namespace fw::kde
