#pragma once
// The key script: one action a line.
//
//   press KEY | release KEY | tap KEY | hold KEY MS | wait MS | raw "BYTES"
//
// KEY is a word or a "string" of one character, or of ':' or ESC and one
// more (a manufacturer key); `esc C` is ESC followed by C; a leading
// `quoted` writes the key between double quotes in its line.
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "KeyLine.h"

namespace fw::phonesim {

struct Action {
  enum class Kind { Press, Release, Wait, Raw };
  Kind kind = Kind::Wait;
  Key key;                             // Press, Release
  std::string bytes;                   // Raw
  std::chrono::milliseconds duration{};  // Wait
};

struct ScriptError : std::runtime_error {
  ScriptError(int lineNumber, const std::string& what) : std::runtime_error(what), line(lineNumber) {}
  int line;
};

// The actions of one line, none for a blank line or a # comment; tap and
// hold become their presses, waits and releases. Throws ScriptError.
std::vector<Action> parseScriptLine(std::string_view line, int lineNumber);

// Every action of a whole script, in order.
std::vector<Action> parseScript(std::string_view text);

}  // namespace fw::phonesim
