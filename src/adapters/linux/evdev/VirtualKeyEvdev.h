#pragma once
// Which Linux input key (an evdev code, KEY_* of <linux/input-event-codes.h>)
// stands for a Windows virtual-key code: the key that is labelled so on a US
// keyboard. One table for every backend that speaks evdev codes: the
// Wayland compositors' virtual keyboards, remote-desktop sessions, uinput.
#include <cstdint>

namespace fw::evdev {

struct VirtualKeyEvdev {
  std::uint8_t vk;
  std::uint16_t key;
  // The key meant when the extended flag is set, where that is another key;
  // 0 where the flag changes nothing.
  std::uint16_t extendedKey;
};

// 0 for a code that names no key.
std::uint16_t evdevKeyFor(std::uint8_t vk, bool extended);

}  // namespace fw::evdev
