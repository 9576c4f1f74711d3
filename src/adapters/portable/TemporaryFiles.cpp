#include "portable/TemporaryFiles.h"

namespace fw::portable {

namespace {
constexpr std::string_view kMark = ".fernwink-";
}

std::string temporaryPrefixFor(std::string_view fileName) {
  return "." + std::string(fileName) + std::string(kMark);
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() < 2 + kMark.size() + kTemporaryRandomPart || name.front() != '.') return false;
  if (name.substr(0, prefix.size()) != prefix) return false;
  return name.substr(name.size() - kTemporaryRandomPart - kMark.size(), kMark.size()) == kMark;
}

bool isStale(std::chrono::seconds sinceLastWrite) { return sinceLastWrite > kStaleAfter; }

}  // namespace fw::portable
