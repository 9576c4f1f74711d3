#pragma once
// The core's byte strings (the ANSI code page) and the wide strings of the
// W functions, and the system's error texts as a user should read them.
#include <windows.h>

#include <string>
#include <string_view>

namespace fw::windows {

std::wstring wideFromAnsi(std::string_view bytes);
std::string ansiFromWide(std::wstring_view wide);

// FormatMessage's text for a Win32 error code, without its line end; a
// fixed text naming the code where the system has none.
std::string systemErrorText(DWORD error);

}  // namespace fw::windows
