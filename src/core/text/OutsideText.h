#pragma once
// A German message (Windows-1252 bytes) with a text from outside the
// program in it: a path from a file dialog or the system, which on Linux is
// as a rule UTF-8. A string is shown as UTF-8 or as Windows-1252 as a
// whole (DisplayText.h), so the two must not meet in it.
#include <initializer_list>
#include <string>
#include <string_view>

namespace fw {

// `before` + `outside` + `after` as one string that is shown as it reads.
// An outside text that is ASCII or no UTF-8 is taken as it is; UTF-8 text
// becomes Windows-1252 when the code page holds each of its characters;
// otherwise the message around it becomes UTF-8.
std::string withOutsideText(std::string_view before, std::string_view outside, std::string_view after);

// Texts that are each shown as they read on their own (the program's
// Windows-1252 words, a system's UTF-8 reason, a message already made of
// both) joined into one that reads the same: Windows-1252 when each part
// can be spelled in it, else UTF-8 throughout.
std::string joinedText(std::initializer_list<std::string_view> parts);

}  // namespace fw
