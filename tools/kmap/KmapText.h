#pragma once
// The text form of a KeyMap file that fernwink-kmap reads and writes: one
// entry a line, its key and texts as quoted byte strings and a non-zero
// image index as image=N, so that a KeyMap can be read, diffed and shared.
//
//   "  5" "/ A: Play "
//   "  #" "/ Repeat " "second text" image=-5
//
// Strings take the escapes \r \n \t \" \\ and \xHH; every byte outside
// 0x20..0x7E is written as one of them. Blank lines and lines starting
// with # are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/KeyMapEntry.h"
#include "keymap/KeyMapFile.h"

namespace fw::kmap {

std::string dumpText(const std::vector<KeyMapEntry>& entries);

struct TextError {
  int line = 0;
  std::string what;
};

// The entries of a text, or nothing with the first bad line in `error`.
std::optional<std::vector<KeyMapEntry>> parseText(std::string_view text, TextError& error);

// Why a file is no KeyMap file, for the tool's users: "it ends after 17
// bytes, inside entry 2 of 2".
std::string faultText(const KeyMapFileFault& fault);

}  // namespace fw::kmap
