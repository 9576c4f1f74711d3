#pragma once
// Texts between the core and the W functions. The core's bytes are in the
// ANSI code page (as the KeyMaps store them), never assumed to be UTF-8;
// the system's error texts come back in that code page for the log.
#include <windows.h>

#include <string>
#include <string_view>

namespace fw::windows {

std::wstring wideFromAnsi(std::string_view bytes);
// Characters the ANSI code page lacks become its default character.
std::string ansiFromWide(std::wstring_view wide);

// The system's text for an error code, without its line end, followed by
// the code: "Access denied. (5)"; "Windows-Fehler 805306367" where the
// system has none.
std::string systemErrorText(DWORD error);

// What the windows show is another rule than the files' bytes: captions
// come from the designs as UTF-8 while messages and stored tokens are bytes
// of the ANSI code page, so a string that is valid UTF-8 is shown as UTF-8
// and any other in the ANSI code page, as the Qt view reads it as
// Windows-1252.
std::wstring wideForDisplay(std::string_view bytes);
// Typed text back to bytes: the ANSI code page when it holds every
// character, else UTF-8, so that nothing typed is lost.
std::string bytesFromTyped(std::wstring_view text);

}  // namespace fw::windows
