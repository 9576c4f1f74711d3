#pragma once
// The action description of a KeyMap entry: segments, each written as slash,
// blank, body, blank ("/ A: Play ", "/ Shift ").
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The segments of a description: the leading text first (empty in every
// description the program writes), then one segment per separator. A new
// segment starts at a slash followed by a blank, so a value with a slash
// inside (a path) stays in its segment; every segment the program writes
// starts so.
std::vector<std::string> splitDescription(std::string_view description);

// The value of a tagged segment: the bytes from position 5 up to, not
// including, the last byte; empty for a segment of six bytes or fewer.
std::string segmentArgument(std::string_view segment);

}  // namespace fw
