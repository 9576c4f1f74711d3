#pragma once
// Windows key events on mutter's remote-desktop keyboard, by evdev key
// code: mutter types them under the desktop's own layout and keeps the
// modifier state itself. A keysym would not do: mutter adds Shift to a
// capital letter's keysym by itself, which a held Shift then doubles.
#include <cstdint>
#include <memory>
#include <vector>

#include "linux/evdev/HeldKeys.h"
#include "platform/KeyInjector.h"

namespace fw {
class ServiceReporter;
}

namespace fw::gnome {

class MutterSession;

class GnomeKeys : public KeyInjector {
 public:
  GnomeKeys(std::shared_ptr<MutterSession> session, ServiceReporter& reporter);
  // Lets go of every key still down: mutter would keep it pressed.
  ~GnomeKeys() override;

  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  void send(unsigned key, bool press);
  // False once the session is gone; the keys held then are forgotten.
  bool ready();

  std::shared_ptr<MutterSession> session_;
  ServiceReporter& reporter_;
  evdev::HeldKeys held_;
  bool told_ = false;
};

std::unique_ptr<KeyInjector> makeGnomeKeys(std::shared_ptr<MutterSession> session, ServiceReporter& reporter);

}  // namespace fw::gnome
