#pragma once
// The code page of the core's German bytes, both ways: decoded for display,
// encoded when the German literals are compiled.
#include <cstddef>

namespace fw {

// Code points of the bytes 0x80..0x9F; 0 marks the five bytes the code page
// leaves unassigned. Every other byte is the Latin-1 code point of its value.
inline constexpr char16_t kWindows1252From0x80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a code point, or -1 when the code page has none.
// The C1 controls have none: their bytes stand for other characters.
constexpr int windows1252ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < 32; ++i)
    if (kWindows1252From0x80[i] != 0 && kWindows1252From0x80[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

}  // namespace fw
