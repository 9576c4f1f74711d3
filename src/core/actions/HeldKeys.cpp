#include "actions/HeldKeys.h"

#include <algorithm>
#include <utility>

namespace fw {

void HeldKeys::released(const std::string& phoneKey, std::uint8_t vk, bool extended) {
  const auto it = std::find_if(keys_.begin(), keys_.end(), [&](const HeldKey& k) {
    return k.phoneKey == phoneKey && k.vk == vk && k.extended == extended;
  });
  if (it != keys_.end()) keys_.erase(it);
}

std::vector<HeldKey> HeldKeys::takeFor(const std::string& phoneKey) {
  std::vector<HeldKey> taken;
  const auto rest = std::stable_partition(keys_.begin(), keys_.end(),
                                          [&](const HeldKey& k) { return k.phoneKey != phoneKey; });
  taken.assign(rest, keys_.end());
  keys_.erase(rest, keys_.end());
  return taken;
}

std::vector<HeldKey> HeldKeys::takeAll() { return std::exchange(keys_, {}); }

}  // namespace fw
