#include "text/QuotedText.h"

namespace fw {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One escape starting at text[pos] == '\\'.
bool readEscape(std::string_view text, std::size_t& pos, std::string& out, std::string& error) {
  if (pos + 1 >= text.size()) {
    error = "a backslash ends the line";
    return false;
  }
  const char e = text[pos + 1];
  pos += 2;
  switch (e) {
    case 'r': out += '\r'; return true;
    case 'n': out += '\n'; return true;
    case 't': out += '\t'; return true;
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case 'x': {
      const int high = pos < text.size() ? hexDigit(text[pos]) : -1;
      const int low = pos + 1 < text.size() ? hexDigit(text[pos + 1]) : -1;
      if (high < 0 || low < 0) {
        error = "\\x needs two hex digits";
        return false;
      }
      out += static_cast<char>(high * 16 + low);
      pos += 2;
      return true;
    }
    default:
      error = std::string("unknown escape \\") + e;
      return false;
  }
}

}  // namespace

std::string escapeBytes(std::string_view bytes) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c >= 0x20 && c <= 0x7E) {
          out += ch;
        } else {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        }
    }
  }
  return out;
}

std::string quoteBytes(std::string_view bytes) { return '"' + escapeBytes(bytes) + '"'; }

bool readQuoted(std::string_view text, std::size_t& pos, std::string& out, std::string& error) {
  std::size_t i = pos + 1;
  while (i < text.size() && text[i] != '"') {
    if (text[i] != '\\') {
      out += text[i++];
      continue;
    }
    if (!readEscape(text, i, out, error)) return false;
  }
  if (i >= text.size()) {
    error = "the string has no closing quote";
    return false;
  }
  pos = i + 1;
  return true;
}

}  // namespace fw
