#pragma once
// Synthetic keyboard input in Windows virtual-key codes; the adapter
// translates them to the desktop's own keys.
#include <cstdint>

namespace fw {

inline constexpr std::uint32_t KEYEVENTF_EXTENDEDKEY = 1;
inline constexpr std::uint32_t KEYEVENTF_KEYUP = 2;

class KeyInjector {
 public:
  virtual ~KeyInjector() = default;
  // One key event: code, scan code (0 for none), KEYEVENTF_* flags.
  virtual void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) = 0;
};

}  // namespace fw
