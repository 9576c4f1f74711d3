#pragma once
// Byte-string helpers. Every text of the program (keys, descriptions, option
// lines, log messages, file contents) is a byte string compared byte for byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

using Bytes = std::string;

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

// The text from byte `from` on; empty when the text is shorter.
std::string_view tailFrom(std::string_view text, std::size_t from);

// The program's one integer rule for option values and typed numbers:
// leading blanks skipped, an optional sign, decimal digits, nothing after
// them, within the signed 32-bit range.
std::optional<std::int32_t> parseDecimal(std::string_view text);

std::string toDecimal(std::int64_t value);

// ASCII-only case folding, for comparisons that ignore case (port names).
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace fw
