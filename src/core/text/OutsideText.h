#pragma once
// A German message (Windows-1252 bytes) with a text from outside the
// program in it: a path from a file dialog or the system, which on Linux is
// as a rule UTF-8. A string is shown as UTF-8 or as Windows-1252 as a
// whole (DisplayText.h), so the two must not meet in it.
#include <string>
#include <string_view>

namespace fw {

// `before` + `outside` + `after` as one string that is shown as it reads.
// An outside text that is ASCII or no UTF-8 is taken as it is; UTF-8 text
// becomes Windows-1252 when the code page holds each of its characters;
// otherwise the message around it becomes UTF-8.
std::string withOutsideText(std::string_view before, std::string_view outside, std::string_view after);

}  // namespace fw
