#pragma once
// The binary .kmap format: a 16-bit entry count, then per entry a 16-bit text
// count, a 32-bit image index, a 16-bit key length and the key, then each
// text as a 16-bit length and its bytes. Little-endian, no header, nothing
// after the last entry.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/KeyMapEntry.h"

namespace fw {

// The most a KeyMap file may hold, read or written: 32 MiB. A phone's
// KeyMap is a few KB; the format's most entries, 65535, each with a
// typical description, make about 6.5 MB.
inline constexpr std::size_t kKeyMapFileMostBytes = std::size_t{32} << 20;

// The file's bytes, or nothing when the format cannot hold the KeyMap (more
// than 65535 entries or texts, a key or text over 65535 bytes, more than
// kKeyMapFileMostBytes in all); `problem` then says what does not fit.
std::optional<std::string> encodeKeyMap(const std::vector<KeyMapEntry>& rows, std::string& problem);

// Why bytes are no KeyMap file. A file has no header to tell a KeyMap from
// anything else, so its counts and lengths must fit its size exactly.
struct KeyMapFileFault {
  enum class Kind {
    EndsEarly,           // a count or length says more than the data holds
    BytesAfterLastEntry  // the entries end before the data does
  };
  Kind kind = Kind::EndsEarly;
  std::size_t fileSize = 0;
  std::size_t entryCount = 0;  // what the file's count says; 0 when it ends inside it
  std::size_t entry = 0;       // EndsEarly: the entry it ends in, from 1; 0 inside the count
  std::size_t entriesEnd = 0;  // BytesAfterLastEntry: the offset where the last entry ends

  bool operator==(const KeyMapFileFault&) const = default;
};

// The entries of a file whose counts and lengths fit its bytes exactly, or
// nothing with what is wrong in `fault`. Nothing past the data is ever read.
// A text or key is taken up to its first zero byte.
std::optional<std::vector<KeyMapEntry>> decodeKeyMap(std::string_view bytes, KeyMapFileFault& fault);

// What is wrong, for the user: "sie endet nach 17 Bytes, mitten in Ereignis
// Nr. 2 von 2" (Windows-1252).
std::string describeKeyMapFault(const KeyMapFileFault& fault);

}  // namespace fw
