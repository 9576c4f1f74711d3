#pragma once
// A scenario script: one command a line, words and quoted byte strings.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fw::scenario {

struct Token {
  std::string text;  // escapes resolved
  bool quoted = false;
};

struct Command {
  int line = 0;
  std::string name;
  std::vector<Token> args;
};

struct ScriptError : std::runtime_error {
  ScriptError(int lineNumber, const std::string& what) : std::runtime_error(what), line(lineNumber) {}
  int line;
};

// The tokens of one line; throws ScriptError for an unterminated string or
// an unknown escape.
std::vector<Token> tokenize(std::string_view line, int lineNumber);

// Every command of a script, comments and blank lines left out.
std::vector<Command> parseScript(std::string_view text);

}  // namespace fw::scenario
