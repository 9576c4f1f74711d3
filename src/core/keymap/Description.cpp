#include "keymap/Description.h"

namespace fw {

std::vector<std::string> splitDescription(std::string_view description) {
  std::vector<std::string> segments(1);
  for (std::size_t i = 0; i < description.size(); ++i) {
    const bool separator =
        description[i] == '/' && i + 1 < description.size() && description[i + 1] == ' ';
    if (separator) segments.emplace_back();
    segments.back() += description[i];
  }
  return segments;
}

std::string segmentArgument(std::string_view segment) {
  if (segment.size() <= 6) return {};
  return std::string(segment.substr(5, segment.size() - 6));
}

}  // namespace fw
