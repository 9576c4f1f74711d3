// Any bytes as a description: the segments put together give it back, each
// but the leading text starts at a slash and a blank and holds no other,
// and the editor's reading of it and the dispatcher's walk over it never
// read past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "keymap/Description.h"

using namespace fw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string description(reinterpret_cast<const char*>(data), size);
  const auto segments = splitDescription(description);
  if (segments.empty()) std::abort();
  std::string joined;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string& s = segments[i];
    if (i > 0 && (s.size() < 2 || s[0] != '/' || s[1] != ' ')) std::abort();
    if (s.find("/ ", i > 0 ? 1 : 0) != std::string::npos) std::abort();
    const std::string argument = segmentArgument(s);
    if (argument.size() + 6 > s.size() && !argument.empty()) std::abort();
    joined += s;
  }
  if (joined != description) std::abort();
  return 0;
}
