#include "keymap/FileNamePieces.h"

#include <algorithm>

#include "base/ProductInfo.h"
#include "keymap/Description.h"
#include "keymap/EditorRows.h"
#include "keymap/SegmentKinds.h"
#include "text/Bytes.h"

namespace fw {

namespace {

// Own bytes next to own bytes become one piece, so that each stretch of
// the program's text is read by one rule.
void add(TextPieces& pieces, std::string_view bytes, bool fileName) {
  if (bytes.empty()) return;
  if (!pieces.empty() && !pieces.back().fileName && !fileName &&
      pieces.back().bytes.data() + pieces.back().bytes.size() == bytes.data()) {
    pieces.back().bytes = std::string_view(pieces.back().bytes.data(), pieces.back().bytes.size() + bytes.size());
    return;
  }
  pieces.push_back({bytes, fileName});
}

// The text with its bytes [from, to) a file name.
void addWithName(TextPieces& pieces, std::string_view text, std::size_t from, std::size_t to) {
  add(pieces, text.substr(0, from), false);
  add(pieces, text.substr(from, to - from), true);
  add(pieces, text.substr(to), false);
}

bool isListRow(std::string_view row, const std::vector<std::string>& rows) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

}  // namespace

TextPieces descriptionPieces(std::string_view description) {
  TextPieces pieces;
  std::size_t at = 0;
  for (const std::string& segment : splitDescription(description)) {
    const std::string_view here = description.substr(at, segment.size());
    at += segment.size();
    if (const auto name = fileNameOf(here))
      addWithName(pieces, here, name->from, name->to);
    else
      add(pieces, here, false);
  }
  return pieces;
}

TextPieces actionRowPieces(std::string_view row) {
  const auto path = programPathStart(row);
  if (!path || isListRow(row, actionRows())) return ownText(row);
  TextPieces pieces;
  addWithName(pieces, row, *path, row.size());
  return pieces;
}

TextPieces fileRowPieces(std::string_view row) {
  if (row.empty() || isListRow(row, soundRowsAtStart()) || isListRow(row, keyMapRowsAtStart())) return ownText(row);
  return {{row, true}};
}

TextPieces keyMapTitlePieces(std::string_view title) {
  const std::string prefix = std::string(kProductName) + " - ";
  if (!startsWith(title, prefix)) return ownText(title);
  TextPieces pieces;
  const std::size_t end = endsWith(title, "*") ? title.size() - 1 : title.size();
  addWithName(pieces, title, prefix.size(), end);
  return pieces;
}

}  // namespace fw
