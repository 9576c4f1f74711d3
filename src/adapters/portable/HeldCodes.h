#pragma once
// The keys and buttons an input adapter holds down, as the text of the
// small file it keeps while they are held. A run that is killed (SIGKILL,
// the OOM killer, a crash) cannot let go of them, and the system keeps them
// down for good; the next run reads what is left and lets go of it. The
// text is the same on every system; what a code means is the adapter's.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::portable {

// One thing held: a few small numbers (an X key code; a Windows key's
// code, scan code and extended flag; a mouse button).
using HeldCode = std::vector<unsigned>;
using HeldCodeCheck = std::function<bool(const HeldCode&)>;

// Far above any real list (every key of a keyboard down at once is under
// 3 KB): a larger file is not one of ours and is not read.
inline constexpr std::size_t kHeldFileCap = 16 * 1024;

// "fernwink held KIND", then one code a line, its numbers parted by blanks.
std::string formatHeld(std::string_view kind, const std::vector<HeldCode>& codes);

struct ParsedHeld {
  // Each code once, in the order of the file.
  std::vector<HeldCode> codes;
  // Why the text is not such a list (in German, for the log); empty when
  // it is.
  std::string whyNot;
};

// The list in `text`: a first line for `kind`, then lines of `fields`
// numbers of at most three digits, each code accepted by `valid`. One line
// that is not such a code spoils the whole file: a file we did not write
// is not half believed.
ParsedHeld parseHeld(std::string_view text, std::string_view kind, std::size_t fields, const HeldCodeCheck& valid);

// A short name for a program folder that stays the same from run to run,
// for the files of one folder's program: two programs of two folders on
// one desktop keep apart.
std::string folderKey(std::string_view folder);

}  // namespace fw::portable
