#pragma once
// The binary .kmap format: a 16-bit entry count, then per entry a 16-bit text
// count, a 32-bit image index, a 16-bit key length and the key, then each
// text as a 16-bit length and its bytes. Little-endian, no header.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/KeyMapEntry.h"

namespace fw {

// The file's bytes, or nothing when the format cannot hold the KeyMap (more
// than 65535 entries or texts, a key or text over 65535 bytes); `problem`
// then says what does not fit.
std::optional<std::string> encodeKeyMap(const std::vector<KeyMapEntry>& rows, std::string& problem);

// The entries of a file. A file that ends before its counts say gives the
// entries read so far; the entry being read when the data ran out is kept
// with what it got. Nothing past the data is ever read.
std::vector<KeyMapEntry> decodeKeyMap(std::string_view bytes);

}  // namespace fw
