#pragma once
// The core's byte strings as the W functions take them. Captions are held
// as UTF-8, messages and stored tokens as bytes of the ANSI code page: a
// string that is valid UTF-8 is read as UTF-8, any other in the ANSI code
// page, as the Qt view reads it as Windows-1252.
#include <string>
#include <string_view>

namespace fw::windows {

std::wstring toWide(std::string_view bytes);
// Typed text back to bytes: the ANSI code page when it holds every
// character, else UTF-8, so that nothing typed is lost.
std::string fromWide(std::wstring_view text);

}  // namespace fw::windows
