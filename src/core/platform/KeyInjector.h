#pragma once
// Synthetic keyboard input in Windows virtual-key codes; the adapter
// translates them to the desktop's own keys.
#include <cstdint>

#include "keys/VirtualKeyCodes.h"

namespace fw {

using vk::KEYEVENTF_EXTENDEDKEY;
using vk::KEYEVENTF_KEYUP;

class KeyInjector {
 public:
  virtual ~KeyInjector() = default;
  // One key event: code, scan code (0 for none), KEYEVENTF_* flags.
  virtual void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) = 0;
};

}  // namespace fw
