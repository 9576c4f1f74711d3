#pragma once
// Byte strings as a script writes them and as the log shows them.
#include <stdexcept>
#include <string>
#include <string_view>

namespace fw::phonesim {

struct EscapeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Resolves \r \n \t \" \\ and \xHH; throws EscapeError for any other escape.
std::string unescape(std::string_view text);

// The bytes in printable form, control bytes written as escapes, so that a
// log line shows exactly what went over the line.
std::string printable(std::string_view bytes);

}  // namespace fw::phonesim
