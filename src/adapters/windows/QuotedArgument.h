#pragma once
// One argument written into a Windows command line so that the program
// started from it reads it back whole: Windows leaves the splitting to the
// started program, whose runtime (and CommandLineToArgvW) splits at blanks
// outside double quotes and reads backslashes before a quote as escapes.
#include <string>
#include <string_view>

namespace fw::windows {

// `argument` in double quotes, with a backslash doubled where it comes
// before a quote or the closing quote ("C:\" becomes "C:\\"), and a quote
// in it escaped.
std::wstring quotedArgument(std::wstring_view argument);

}  // namespace fw::windows
