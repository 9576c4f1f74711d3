#include "Script.h"

#include "text/QuotedText.h"

namespace fw::scenario {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<Token> tokenize(std::string_view line, int lineNumber) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      std::string error;
      if (!readQuoted(line, i, token.text, error)) throw ScriptError(lineNumber, error);
      if (i < line.size() && !isBlank(line[i]))
        throw ScriptError(lineNumber, "a string must be followed by a blank");
    } else {
      while (i < line.size() && !isBlank(line[i])) token.text += line[i++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::vector<Command> parseScript(std::string_view text) {
  std::vector<Command> commands;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    if (first < line.size() && line[first] != '#') {
      auto tokens = tokenize(line, lineNumber);
      if (tokens.front().quoted) throw ScriptError(lineNumber, "a command starts with a word");
      Command command{lineNumber, tokens.front().text, {}};
      command.args.assign(tokens.begin() + 1, tokens.end());
      commands.push_back(std::move(command));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return commands;
}

}  // namespace fw::scenario
