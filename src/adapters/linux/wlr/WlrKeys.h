#pragma once
// Windows key events on a wlroots compositor's virtual keyboard: evdev key
// codes under a keymap of Fernwink's own, the modifier state kept here and
// told to the compositor, which leaves that to the client.
#include <cstdint>
#include <memory>
#include <vector>

#include "linux/evdev/HeldKeys.h"
#include "platform/KeyInjector.h"
#include "linux/x11/ServiceGate.h"

struct zwp_virtual_keyboard_v1;
struct xkb_keymap;
struct xkb_state;

namespace fw::wlr {

class WaylandConnection;

class WlrKeys : public KeyInjector {
 public:
  WlrKeys(std::shared_ptr<WaylandConnection> connection, ServiceReporter& reporter);
  // Lets go of every key still down: the compositor would keep it pressed.
  ~WlrKeys() override;

  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  // Why there is no keyboard; empty when it is ready.
  std::string setUp();
  void send(unsigned key, bool press);
  // False once the compositor is gone; the keys held then are forgotten.
  bool connected();

  std::shared_ptr<WaylandConnection> connection_;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  // Last: made from what setUp() found.
  x11::ServiceGate gate_;
  evdev::HeldKeys held_;
};

std::unique_ptr<KeyInjector> makeWlrKeys(std::shared_ptr<WaylandConnection> connection,
                                         ServiceReporter& reporter);

}  // namespace fw::wlr
