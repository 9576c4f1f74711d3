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

namespace {

bool isControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

void appendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  }
}

// One character of a log entry, read as displayText reads the whole.
std::uint32_t nextCharacter(std::string_view message, bool utf8, std::size_t& pos) {
  if (utf8) return nextCodePoint(message, pos);
  const auto c = static_cast<unsigned char>(message[pos++]);
  if (c >= 0x80 && c <= 0x9F && kWindows1252From0x80[c - 0x80] != 0) return kWindows1252From0x80[c - 0x80];
  return c;
}

}  // namespace

std::string terminalLogLine(std::string_view message) {
  const bool utf8 = isValidUtf8(message);
  std::string text;
  text.reserve(message.size() + message.size() / 4);
  for (std::size_t pos = 0; pos < message.size();) {
    const std::size_t from = pos;
    const std::uint32_t cp = nextCharacter(message, utf8, pos);
    if (cp == '\r' || cp == '\n')
      text += '\n';
    else if (cp == '\t')
      text += '\t';
    else if (isControl(cp))
      appendEscaped(text, message.substr(from, pos - from));
    else if (utf8)
      text.append(message.substr(from, pos - from));
    else
      appendUtf8(text, cp);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace fw
