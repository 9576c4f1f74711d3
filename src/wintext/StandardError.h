#pragma once
// Standard error of the Windows programs, UTF-8 throughout. A console is
// written wide text: its code page is the OEM one, which knows no UTF-8
// and, on many systems, not the program's umlauts either. A pipe or a file
// gets the UTF-8 bytes.
#include <cstdio>
#include <string>
#include <string_view>

namespace fw::windows {

enum class ErrorStreamKind { Console, Bytes, None };

// `utf8` and a line end on `stream`, standard error unless a test names
// another; how it went out. A stream with no handle behind it (a program
// started from the desktop) takes nothing.
ErrorStreamKind printErrorLine(std::string_view utf8, std::FILE* stream = stderr);

// A text of the ANSI code page (a path, a command line's argument) as UTF-8.
std::string utf8FromAnsi(std::string_view ansi);

}  // namespace fw::windows
