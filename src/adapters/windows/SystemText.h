#pragma once
// Texts between the core and the W functions: the core's bytes are in the
// ANSI code page (as the KeyMaps store them), never assumed to be UTF-8;
// the system's error texts come back in that code page for the log.
#include <windows.h>

#include <string>
#include <string_view>

namespace fw::windows {

std::wstring wideFromAnsi(std::string_view ansi);
// Characters the ANSI code page lacks become its default character.
std::string ansiFromWide(std::wstring_view wide);

// The system's text for an error code, without its trailing line end,
// followed by the code: "Access denied. (5)".
std::string systemErrorText(DWORD code);

}  // namespace fw::windows
