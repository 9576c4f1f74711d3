#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// One row of a KeyMap: the phone key, its texts (the first is the action
// description) and an image index that only files carry.
struct KeyMapEntry {
  std::string key;
  std::vector<std::string> texts;
  std::int32_t imageIndex = 0;

  const std::string& description() const;
  void setDescription(std::string description);

  bool operator==(const KeyMapEntry&) const = default;
};

}  // namespace fw
