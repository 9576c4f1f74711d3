#include "keymap/SegmentKinds.h"

#include <algorithm>

#include "keymap/Description.h"
#include "keymap/EditorRows.h"

namespace fw {

namespace {

bool bytesAt(std::string_view segment, std::size_t from, std::string_view bytes) {
  return segment.substr(std::min(from, segment.size()), bytes.size()) == bytes;
}

}  // namespace

bool isActionSegment(std::string_view segment) { return bytesAt(segment, 2, "A:"); }

bool isSoundFileSegment(std::string_view segment) {
  return bytesAt(segment, 2, "S:") && !bytesAt(segment, 5, "\"");
}

bool isBeepSegment(std::string_view segment) { return segment == kBeepSegment; }

bool isKeyMapSwitchSegment(std::string_view segment) { return bytesAt(segment, 2, "K:"); }

bool isPopupSegment(std::string_view segment) { return segment == kPopupSegment; }

bool isRepeatSegment(std::string_view segment) { return segment == kRepeatSegment; }

bool isLongSegment(std::string_view segment) { return bytesAt(segment, 2, "L:"); }

bool isLongEntry(std::string_view description) {
  const auto segments = splitDescription(description);
  return std::any_of(segments.begin(), segments.end(), [](const auto& s) { return isLongSegment(s); });
}

bool isActivationSegment(std::string_view segment) { return segment == kActivationSegment; }

std::optional<std::size_t> programPathStart(std::string_view action) {
  const std::size_t from = std::string_view(kProgramStart).size();
  if (!bytesAt(action, 0, "Prog") || action.size() <= from) return std::nullopt;
  return from;
}

// A segment ends in its separating blank, which is no part of the value.
std::optional<ByteRange> fileNameOf(std::string_view segment) {
  if (segment.size() <= 6) return std::nullopt;
  const ByteRange value{5, segment.size() - 1};
  if (isSoundFileSegment(segment) || isKeyMapSwitchSegment(segment)) return value;
  if (!isActionSegment(segment)) return std::nullopt;
  const auto path = programPathStart(segment.substr(value.from, value.to - value.from));
  if (!path) return std::nullopt;
  return ByteRange{value.from + *path, value.to};
}

Modifier wholeModifier(std::string_view segment) {
  if (segment == "/ Alt ") return Modifier::Alt;
  if (segment == "/ Strg ") return Modifier::Ctrl;
  if (segment == "/ Shift ") return Modifier::Shift;
  if (segment == "/ Ext ") return Modifier::Ext;
  return Modifier::None;
}

Modifier headModifier(std::string_view segment) {
  if (bytesAt(segment, 2, "Alt")) return Modifier::Alt;
  if (bytesAt(segment, 2, "Ext")) return Modifier::Ext;
  if (bytesAt(segment, 2, "Strg")) return Modifier::Ctrl;
  if (bytesAt(segment, 2, "Shif")) return Modifier::Shift;
  return Modifier::None;
}

}  // namespace fw
