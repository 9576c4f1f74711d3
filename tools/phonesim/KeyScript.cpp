#include "KeyScript.h"

#include <charconv>

#include "Bytes.h"

namespace fw::phonesim {

namespace {

constexpr char kEsc = '\x1b';
constexpr long kLongestWaitMs = 24L * 3600 * 1000;

struct Token {
  std::string text;
  bool quoted = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The closing quote of the string opened at line[open], or npos.
std::size_t closingQuote(std::string_view line, std::size_t open) {
  for (std::size_t i = open + 1; i < line.size(); ++i) {
    if (line[i] == '\\') ++i;
    else if (line[i] == '"') return i;
  }
  return std::string_view::npos;
}

std::vector<Token> tokenize(std::string_view line, int lineNumber) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] != '"') {
      const std::size_t start = i;
      while (i < line.size() && !isBlank(line[i])) ++i;
      tokens.push_back({std::string(line.substr(start, i - start)), false});
      continue;
    }
    const std::size_t close = closingQuote(line, i);
    if (close == std::string_view::npos) throw ScriptError(lineNumber, "unterminated string");
    try {
      tokens.push_back({unescape(line.substr(i + 1, close - i - 1)), true});
    } catch (const EscapeError& e) {
      throw ScriptError(lineNumber, e.what());
    }
    i = close + 1;
    if (i < line.size() && !isBlank(line[i])) throw ScriptError(lineNumber, "a string must be followed by a blank");
  }
  return tokens;
}

class LineParser {
 public:
  LineParser(std::vector<Token> tokens, int lineNumber) : tokens_(std::move(tokens)), line_(lineNumber) {}

  std::vector<Action> parse() {
    const Token verb = next("an action");
    if (verb.quoted) fail("a line starts with an action word");
    std::vector<Action> actions;
    if (verb.text == "press") actions = {keyAction(Action::Kind::Press, key())};
    else if (verb.text == "release") actions = {keyAction(Action::Kind::Release, key())};
    else if (verb.text == "tap") actions = tap();
    else if (verb.text == "hold") actions = hold();
    else if (verb.text == "wait") actions = {waitAction(milliseconds())};
    else if (verb.text == "raw") actions = {raw()};
    else fail("unknown action '" + verb.text + "' (press, release, tap, hold, wait, raw)");
    if (pos_ < tokens_.size()) fail("unexpected '" + tokens_[pos_].text + "' at the end");
    return actions;
  }

 private:
  [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

  Token next(const std::string& what) {
    if (pos_ >= tokens_.size()) fail("missing " + what);
    return tokens_[pos_++];
  }

  bool nextIsWord(std::string_view word) const {
    return pos_ < tokens_.size() && !tokens_[pos_].quoted && tokens_[pos_].text == word;
  }

  Key key() {
    Key result;
    if (nextIsWord("quoted")) {
      result.quoted = true;
      ++pos_;
    }
    if (nextIsWord("esc")) {
      ++pos_;
      result.text = kEsc + next("the character after esc").text;
    } else {
      result.text = next("a key").text;
    }
    checkKey(result.text);
    return result;
  }

  void checkKey(const std::string& text) const {
    const bool single = text.size() == 1;
    const bool pair = text.size() == 2 && (text[0] == ':' || text[0] == kEsc);
    if (!single && !pair) fail("bad key '" + printable(text) + "': a key is one character, or ':' or esc and one more");
    if (text.find_first_of("\r\n") != std::string::npos) fail("a key cannot be a line end; use raw");
  }

  std::chrono::milliseconds milliseconds() {
    const Token token = next("a time in milliseconds");
    long value = -1;
    const char* end = token.text.data() + token.text.size();
    const auto [ptr, error] = std::from_chars(token.text.data(), end, value);
    if (token.quoted || error != std::errc() || ptr != end || value < 0 || value > kLongestWaitMs)
      fail("bad time '" + token.text + "': milliseconds from 0 to " + std::to_string(kLongestWaitMs));
    return std::chrono::milliseconds(value);
  }

  std::vector<Action> tap() {
    const Key k = key();
    return {keyAction(Action::Kind::Press, k), keyAction(Action::Kind::Release, k)};
  }

  std::vector<Action> hold() {
    const Key k = key();
    return {keyAction(Action::Kind::Press, k), waitAction(milliseconds()), keyAction(Action::Kind::Release, k)};
  }

  Action raw() {
    const Token bytes = next("the bytes in double quotes");
    if (!bytes.quoted) fail("raw takes its bytes in double quotes");
    Action action;
    action.kind = Action::Kind::Raw;
    action.bytes = bytes.text;
    return action;
  }

  static Action keyAction(Action::Kind kind, const Key& k) {
    Action action;
    action.kind = kind;
    action.key = k;
    return action;
  }

  static Action waitAction(std::chrono::milliseconds duration) {
    Action action;
    action.kind = Action::Kind::Wait;
    action.duration = duration;
    return action;
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int line_;
};

}  // namespace

std::vector<Action> parseScriptLine(std::string_view line, int lineNumber) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  if (first == line.size() || line[first] == '#') return {};
  return LineParser(tokenize(line, lineNumber), lineNumber).parse();
}

std::vector<Action> parseScript(std::string_view text) {
  std::vector<Action> actions;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto more = parseScriptLine(text.substr(start, end - start), ++lineNumber);
    actions.insert(actions.end(), more.begin(), more.end());
    start = end + 1;
  }
  return actions;
}

}  // namespace fw::phonesim
