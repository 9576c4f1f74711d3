#pragma once
// Cutting received text into key lines (+CKEV: <key>,<press>) and taking
// each line's phone key and press flag.
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct KeyLine {
  // Two blanks followed by the key text.
  std::string phoneKey;
  // The byte after the line's last ','; empty without one; a ',' at the
  // very end gives a single NUL byte.
  std::string pressFlag;

  bool operator==(const KeyLine&) const = default;
};

// The key lines of a chunk: the pieces that start at a '+' with no double
// quote on either side. Text before the first such '+' is no key line.
std::vector<std::string> splitKeyPieces(std::string_view chunk);

// The key text of a piece from its last "+C", or nothing when the piece
// holds none. A "+C" too near the end of its piece gives only the bytes
// that are there.
bool keyTextOf(std::string_view piece, std::string& keyText);

std::string pressFlagOf(std::string_view piece);

// What one chunk can give. A phone key is at most four bytes; only pieces
// without "+C" (line noise, a wrong baud rate) make it longer, two blanks a
// piece, and unbounded they would make the memory grow with the square of
// a run of '+'. A chunk as the port delivers it holds far fewer lines.
constexpr std::size_t kMaxPhoneKeyLength = 32;
constexpr std::size_t kMaxKeyLinesPerChunk = 256;

// Every key line of a chunk in order. A piece without "+C" takes the phone
// key of the piece before it, so its key grows by two more blanks. Pieces
// past the bounds above are left out; `dropped` counts them.
std::vector<KeyLine> parseKeyLines(std::string_view chunk, std::size_t* dropped = nullptr);

}  // namespace fw
