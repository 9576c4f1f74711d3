#pragma once
// The one UTF-8 decoder of the program: at run time it decides which byte
// strings are shown as UTF-8, at compile time it reads the German literals.
#include <cstddef>
#include <string_view>

namespace fw {

// What nextCodePoint gives for bytes that are no UTF-8.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The code point that starts at text[pos], with pos moved past it; kNotUtf8,
// pos unchanged, for a sequence that is cut off, overlong, a surrogate,
// beyond U+10FFFF, or a byte that cannot start one.
constexpr char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return text[pos++] & 0x7F;
  std::size_t extra = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; cp = lead & 0x1Fu; }
  else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; cp = lead & 0x0Fu; }
  else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; cp = lead & 0x07u; }
  else return kNotUtf8;
  if (pos + extra >= text.size()) return kNotUtf8;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[pos + k]);
    if ((next & 0xC0u) != 0x80u) return kNotUtf8;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return kNotUtf8;
  pos += extra + 1;
  return cp;
}

}  // namespace fw
