#include "base/SettingsLines.h"

namespace fw {

std::optional<std::string> SettingsLines::line(std::size_t n) const {
  if (n >= box_.items().size()) return std::nullopt;
  return box_.items()[n];
}

void SettingsLines::setLine(std::size_t n, std::string text) { box_.setItem(n, std::move(text)); }

}  // namespace fw
