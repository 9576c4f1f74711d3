#pragma once
// Which bytes of the KeyMap's texts are file names (model/TextPieces.h):
// the paths in an entry's description, the files chosen in the event
// editor's lists, the KeyMap's name in the main window's title.
#include <string_view>

#include "model/TextPieces.h"

namespace fw {

// Each segment's file name (SegmentKinds.h) apart, the rest the program's
// own.
TextPieces descriptionPieces(std::string_view description);

// A row of the event editor's action list: a program start's path apart
// (SegmentKinds.h), any other row the program's own.
TextPieces actionRowPieces(std::string_view row);
// A row of the editor's sound and KeyMap lists: every row but the ones the
// lists start with is a file chosen.
TextPieces fileRowPieces(std::string_view row);

// "Fernwink - " and the KeyMap's file name, and the "*" of unsaved changes.
TextPieces keyMapTitlePieces(std::string_view title);

}  // namespace fw
