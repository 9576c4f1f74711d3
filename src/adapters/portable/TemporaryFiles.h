#pragma once
// The temporary files through which the files adapters replace a file as a
// whole: how they are named, and when one is left over from a write that a
// crash or a kill cut off. The same on every system, so that a folder shared
// by the programs of two systems is cleaned up by either.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace fw::portable {

// The random part of a temporary name: six characters (those of mkstemp).
constexpr std::size_t kTemporaryRandomPart = 6;

// The temporary files of the file named NAME: ".NAME.fernwink-" and the
// random part.
std::string temporaryPrefixFor(std::string_view fileName);

// Whether `name` is a temporary file's (".NAME.fernwink-XXXXXX", NAME not
// empty) that starts with `prefix`: "." for every file's, or
// temporaryPrefixFor(NAME) for those of one file.
bool isTemporaryName(std::string_view name, std::string_view prefix);

// A temporary file not written for this long belongs to a write that a
// crash or a kill cut off: no write takes that long, so no running program
// (this one or another instance) still needs it.
constexpr std::chrono::seconds kStaleAfter = std::chrono::minutes(1);
bool isStale(std::chrono::seconds sinceLastWrite);

// A random part from any source of numbers: letters and digits.
template <typename Random>
std::string randomTemporaryPart(Random& random) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string part;
  for (std::size_t i = 0; i < kTemporaryRandomPart; ++i) part += kAlphabet[random() % kAlphabet.size()];
  return part;
}

}  // namespace fw::portable
