#pragma once
// A text the program shows, told apart into its own bytes and the file
// names in it. The program's own bytes read as text/DisplayText.h says
// (UTF-8 when valid, else Windows-1252, on every system); a file name is
// bytes of the system's code page, as the KeyMaps store it and the files
// adapter opens it. Only the view knows that code page: the model says
// which bytes are which, the view converts each piece.
#include <string_view>
#include <vector>

namespace fw {

struct TextPiece {
  std::string_view bytes;
  bool fileName = false;
};

using TextPieces = std::vector<TextPiece>;

// Who says which bytes of a text are file names; the pieces point into the
// text given.
using TextSplit = TextPieces (*)(std::string_view text);

// The whole text is the program's own.
inline TextPieces ownText(std::string_view text) { return {{text, false}}; }

}  // namespace fw
