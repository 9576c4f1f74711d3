#include "QtText.h"

#include <array>
#include <optional>

#include "text/DisplayText.h"

namespace fw::ui {

namespace {

// The characters of Windows-1252 bytes 0x80..0x9F; 0 where the byte is unused.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> windows1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

}  // namespace

QString toQt(std::string_view bytes) { return QString::fromStdString(displayText(bytes)); }

std::string fromQt(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const auto byte = windows1252Byte(c.unicode());
    if (!byte) return text.toStdString();
    bytes += *byte;
  }
  return bytes;
}

}  // namespace fw::ui
