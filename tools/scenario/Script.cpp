#include "Script.h"

namespace fw::scenario {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string starting at line[i] == '"'; returns the index after it.
std::size_t readString(std::string_view line, std::size_t i, int lineNumber, std::string& out) {
  ++i;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') return i + 1;
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) break;
    const char e = line[i + 1];
    i += 2;
    switch (e) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        const int hi = i < line.size() ? hexValue(line[i]) : -1;
        const int lo = i + 1 < line.size() ? hexValue(line[i + 1]) : -1;
        if (hi < 0 || lo < 0) throw ScriptError(lineNumber, "\\x needs two hex digits");
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        throw ScriptError(lineNumber, std::string("unknown escape \\") + e);
    }
  }
  throw ScriptError(lineNumber, "unterminated string");
}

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
      i = readString(line, i, lineNumber, token.text);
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
