#include "base/KeyMapEntry.h"

namespace fw {

const std::string& KeyMapEntry::description() const {
  static const std::string kNone;
  return texts.empty() ? kNone : texts.front();
}

void KeyMapEntry::setDescription(std::string description) {
  if (texts.empty())
    texts.push_back(std::move(description));
  else
    texts.front() = std::move(description);
}

}  // namespace fw
