#pragma once
// The --input part of the desktop program's --help, made from the rows:
// the option, an entry for each row (what it is, when auto takes it) in
// auto's order, and the environment variable that says the same.
#include <span>
#include <string>

#include "linux/input/BackendRow.h"

namespace fw::input {

// Lines of at most this many characters, but for a word longer than a line.
inline constexpr std::size_t kHelpWidth = 76;

std::string inputHelp(std::span<const BackendRow> rows);

}  // namespace fw::input
