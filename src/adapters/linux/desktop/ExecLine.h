#pragma once
// The Exec value of a desktop entry, built so that a launcher splits it back
// into exactly the arguments given: no path can add an argument, a field
// code or a shell command.
#include <string>
#include <string_view>
#include <vector>

namespace fw::desktop {

// One argument as a launcher reads it: in double quotes when it holds a
// reserved character (with " ` $ \ escaped inside them), every % as %%.
std::string quoteExecArgument(std::string_view argument);

// The arguments quoted and joined by blanks, then escaped as a key-file
// string value (\ as \\, newline, tab and carriage return as \n \t \r), ready
// to follow "Exec=".
std::string execValue(const std::vector<std::string>& arguments);

}  // namespace fw::desktop
