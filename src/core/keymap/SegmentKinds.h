#pragma once
// The kinds of description segment, each recognised by its bytes counted
// from 0: the one place that says what a segment is. The dispatcher and the
// edit command both ask here; each uses the tests it needs (the press
// matches modifiers whole, the release and the edit command by their first
// letters).
#include <cstddef>
#include <optional>
#include <string_view>

namespace fw {

inline constexpr std::string_view kBeepSegment = "/ S: \"Ding\" abspielen ";
inline constexpr std::string_view kPopupSegment = "/ P: SplashScreen zeigen ";
inline constexpr std::string_view kRepeatSegment = "/ Repeat ";
inline constexpr std::string_view kActivationSegment = "/ A: KeyMap de&aktivieren ";
// Marks an entry that runs only once its phone key has been held past the
// threshold. Its letter is one no other segment uses, so that a reader
// that knows no long press passes over it.
inline constexpr std::string_view kLongSegment = "/ L: Halten ";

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
// Bytes 2 and 3 are "L:".
bool isLongSegment(std::string_view segment);
// A description with a long segment: the entry of a hold.
bool isLongEntry(std::string_view description);
// The action that switches the KeyMap on again while it is inactive.
bool isActivationSegment(std::string_view segment);

// The bytes of a segment that name a file, as the actions take them: the
// value of a sound file's or a KeyMap switch's segment, and of a program
// start's segment what follows "Programm starten: " (bytes 5 to 22); none
// in any other segment. The view shows them in the system's code page.
struct ByteRange {
  std::size_t from = 0;
  std::size_t to = 0;
};
std::optional<ByteRange> fileNameOf(std::string_view segment);
// Where the program's path begins in an action's text (a segment's value,
// an action row of the event editor): after the 18 bytes of "Programm
// starten: " in an action starting "Prog", as the program start takes it.
std::optional<std::size_t> programPathStart(std::string_view action);

enum class Modifier { None, Alt, Ctrl, Shift, Ext };

// The whole segment is "/ Alt ", "/ Strg ", "/ Shift " or "/ Ext ": a
// modifier of the press.
Modifier wholeModifier(std::string_view segment);
// Bytes 2 to 4 are "Alt" or "Ext"; bytes 2 to 5 are "Strg" or "Shif": a
// modifier as the edit command reads it back, and the extended flag of a
// key's release.
Modifier headModifier(std::string_view segment);

}  // namespace fw
