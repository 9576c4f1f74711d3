#pragma once
// How a description segment is recognised, by its bytes counted from 0. The
// dispatcher and the edit command share these tests; each uses the ones it
// needs (the dispatcher matches modifiers whole, the edit command by their
// first letters).
#include <string_view>

namespace fw {

inline constexpr std::string_view kBeepSegment = "/ S: \"Ding\" abspielen ";
inline constexpr std::string_view kPopupSegment = "/ P: SplashScreen zeigen ";
inline constexpr std::string_view kRepeatSegment = "/ Repeat ";

// Bytes 2 and 3 are "A:".
bool isActionSegment(std::string_view segment);
// Bytes 2 and 3 are "S:" and byte 5 is not a double quote (a missing byte
// is none).
bool isSoundFileSegment(std::string_view segment);
bool isBeepSegment(std::string_view segment);
// Bytes 2 and 3 are "K:".
bool isKeyMapSwitchSegment(std::string_view segment);
bool isPopupSegment(std::string_view segment);
bool isRepeatSegment(std::string_view segment);

enum class Modifier { None, Alt, Ctrl, Shift, Ext };

// The whole segment is "/ Alt ", "/ Strg ", "/ Shift " or "/ Ext ".
Modifier dispatcherModifier(std::string_view segment);
// Bytes 2 to 4 are "Alt" or "Ext"; bytes 2 to 5 are "Strg" or "Shif".
Modifier editorModifier(std::string_view segment);

}  // namespace fw
