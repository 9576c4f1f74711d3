#pragma once
// Which X keysym stands for a Windows virtual-key code, the way the key
// with that code is labelled on a US keyboard. The keycode is looked up in
// the server's keymap afterwards, so the active layout decides where the
// key is, as it does for a Windows program.
#include <cstdint>

namespace fw::x11 {

using Keysym = unsigned long;

struct VirtualKeyKeysym {
  std::uint8_t vk;
  Keysym keysym;
  // The key meant when the extended flag is set, where that is another key;
  // 0 where the flag changes nothing.
  Keysym extendedKeysym;
};

// 0 for a code that names no key.
Keysym keysymFor(std::uint8_t vk, bool extended);

// Where a layout lacks a keysym, the key that plays its part there (the
// right Alt is AltGr on most European layouts); 0 for none.
Keysym standInFor(Keysym keysym);

}  // namespace fw::x11
