#include "linux/evdev/HeldKeys.h"

#include <algorithm>

#include "linux/evdev/VirtualKeyEvdev.h"

namespace fw::evdev {

bool HeldKeys::event(std::uint8_t vk, bool extended, bool up) {
  if (up) {
    const auto it = std::find_if(down_.begin(), down_.end(),
                                 [&](const Down& d) { return d.vk == vk && d.extended == extended; });
    const unsigned key = it != down_.end() ? it->key : evdevKeyFor(vk, extended);
    if (key && isDown(key)) letGo(key);
    return true;
  }
  const unsigned key = evdevKeyFor(vk, extended);
  if (!key) return false;
  if (isDown(key)) send_(key, false);
  if (send_(key, true)) down_.push_back({vk, extended, key});
  return true;
}

void HeldKeys::releaseAll() {
  while (!down_.empty()) letGo(down_.back().key);
}

// Forgotten even when the release did not go out: a key that cannot be
// let go now would otherwise be tried again at every later key.
void HeldKeys::letGo(unsigned key) {
  send_(key, false);
  std::erase_if(down_, [&](const Down& d) { return d.key == key; });
}

bool HeldKeys::isDown(unsigned key) const {
  return std::any_of(down_.begin(), down_.end(), [&](const Down& d) { return d.key == key; });
}

}  // namespace fw::evdev
