#pragma once
// The system's own words for an error code, and the ANSI code page's
// bytes (as the core keeps its texts) to and from the W functions' text.
#include <windows.h>

#include <string>
#include <string_view>

namespace fw::windows {

// FormatMessageW's text in the ANSI code page, without its line end
// ("The system cannot find the file specified."); "error N" when the
// system has none.
std::string systemMessage(DWORD error);

std::string ansiFromWide(std::wstring_view text);
std::wstring wideFromAnsi(std::string_view text);

}  // namespace fw::windows
