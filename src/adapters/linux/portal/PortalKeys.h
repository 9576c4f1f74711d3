#pragma once
// Windows key events on the RemoteDesktop portal's keyboard, by evdev key
// code (NotifyKeyboardKeycode): the desktop behind the portal types them
// under its own keymap and layout and keeps the modifier state itself.
#include <cstdint>
#include <memory>

#include "linux/evdev/HeldKeys.h"
#include "platform/KeyInjector.h"

namespace fw {
class ServiceReporter;
}

namespace fw::portal {

class PortalSession;

class PortalKeys : public KeyInjector {
 public:
  PortalKeys(std::shared_ptr<PortalSession> session, ServiceReporter& reporter);
  // Lets go of every key still down: the portal's desktop would keep it
  // pressed.
  ~PortalKeys() override;

  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  bool send(unsigned key, bool press);
  // What was held in a session that has ended went with it.
  void forgetEnded();

  std::shared_ptr<PortalSession> session_;
  ServiceReporter& reporter_;
  evdev::HeldKeys held_;
  unsigned ended_ = 0;
  bool told_ = false;
};

std::unique_ptr<KeyInjector> makePortalKeys(std::shared_ptr<PortalSession> session, ServiceReporter& reporter);

}  // namespace fw::portal
