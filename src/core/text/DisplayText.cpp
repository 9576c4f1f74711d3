#include "text/DisplayText.h"

#include <cstdint>

#include "text/Utf8.h"
#include "text/Windows1252.h"

namespace fw {

bool isValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size())
    if (nextCodePoint(bytes, pos) == kNotUtf8) return false;
  return true;
}

static void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    std::uint32_t cp = c;
    // The five unassigned bytes are shown as the control characters of
    // their value.
    if (c >= 0x80 && c <= 0x9F && kWindows1252From0x80[c - 0x80] != 0) cp = kWindows1252From0x80[c - 0x80];
    appendUtf8(out, cp);
  }
  return out;
}

std::string displayText(std::string_view bytes) {
  return isValidUtf8(bytes) ? std::string(bytes) : windows1252ToUtf8(bytes);
}

std::string terminalLogLine(std::string_view message) {
  std::string text = displayText(message);
  for (char& c : text)
    if (c == '\r') c = '\n';
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace fw
