#include "text/OutsideText.h"

#include <optional>

#include "text/DisplayText.h"
#include "text/Utf8.h"
#include "text/Windows1252.h"

namespace fw {

namespace {

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Nothing when the text is no UTF-8 or holds a character the code page lacks.
std::optional<std::string> utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = nextCodePoint(text, pos);
    const int byte = cp == kNotUtf8 ? -1 : windows1252ByteOf(cp);
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace

std::string withOutsideText(std::string_view before, std::string_view outside, std::string_view after) {
  if (isAscii(outside) || !isValidUtf8(outside))
    return std::string(before) + std::string(outside) + std::string(after);
  if (const auto converted = utf8ToWindows1252(outside))
    return std::string(before) + *converted + std::string(after);
  return windows1252ToUtf8(before) + std::string(outside) + windows1252ToUtf8(after);
}

std::string joinedText(std::initializer_list<std::string_view> parts) {
  // Each part in Windows-1252 where it can be; UTF-8 ones that cannot make
  // the whole UTF-8.
  std::string inCodePage;
  bool needsUtf8 = false;
  for (const std::string_view part : parts) {
    if (isAscii(part) || !isValidUtf8(part)) {
      inCodePage.append(part);
    } else if (const auto converted = utf8ToWindows1252(part)) {
      inCodePage.append(*converted);
    } else {
      needsUtf8 = true;
      break;
    }
  }
  if (!needsUtf8) return inCodePage;
  std::string utf8;
  for (const std::string_view part : parts)
    utf8.append(isAscii(part) || isValidUtf8(part) ? std::string(part) : windows1252ToUtf8(part));
  return utf8;
}

}  // namespace fw
