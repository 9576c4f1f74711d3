#pragma once
// Texts between the core and the W functions. File names are bytes of the
// ANSI code page (as the KeyMaps store them and the files are opened),
// never assumed to be UTF-8; the system's error texts come back in that
// code page for the log. The program's own texts are Windows-1252 or UTF-8
// whatever the system's code page (wideForDisplay).
#include <windows.h>

#include <string>
#include <string_view>

#include "model/TextPieces.h"

namespace fw::windows {

std::wstring wideFromAnsi(std::string_view bytes);
// Characters the ANSI code page lacks become its default character.
std::string ansiFromWide(std::wstring_view wide);

// The system's text for an error code, without its line end, followed by
// the code: "Access denied. (5)"; "Windows-Fehler 805306367" where the
// system has none.
std::string systemErrorText(DWORD error);

// The program's own text as the windows show it, by the core's one rule
// (text/DisplayText.h): Russian captions are UTF-8, German messages, action
// names and log lines Windows-1252 on a Russian system too, so a string
// that is valid UTF-8 is shown as UTF-8 and any other as Windows-1252.
std::wstring wideForDisplay(std::string_view bytes);
// A text that holds file names: each name in the ANSI code page, the rest
// as the program's own.
std::wstring wideForDisplay(const TextPieces& pieces);
// Typed text back to bytes by the same rule: Windows-1252 when it holds
// every character, else UTF-8, so that nothing typed is lost and the text
// shows again as typed.
std::string bytesFromTyped(std::wstring_view text);

}  // namespace fw::windows
