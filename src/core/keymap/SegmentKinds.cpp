#include "keymap/SegmentKinds.h"

#include <algorithm>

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

bool isActivationSegment(std::string_view segment) { return segment == kActivationSegment; }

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
