#include "linux/input/BackendHelp.h"

#include <algorithm>

namespace fw::input {

namespace {

const std::string kIndent(13, ' ');
const std::string kEntryIndent(15, ' ');

// `text` broken between words into lines of at most kHelpWidth: the first
// line after `first`, the others after `rest`.
std::string wrapped(std::string_view text, const std::string& first, const std::string& rest) {
  std::string out;
  std::string line = first;
  bool bare = true;  // no word on the line yet
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
    if (!bare && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + "\n";
      line = rest;
      bare = true;
    }
    line += (bare ? "" : " ") + std::string(word);
    bare = false;
  }
  return out + line + "\n";
}

std::string entries(std::span<const BackendRow> rows) {
  std::size_t column = 0;
  for (const auto& row : rows) column = std::max(column, row.name.size() + 2);
  std::string out;
  for (const auto& row : rows) {
    std::string name(row.name);
    name.resize(column, ' ');
    out += wrapped(std::string(row.what) + " (" + std::string(row.when) + ")", kEntryIndent + name,
                   kEntryIndent + std::string(column, ' '));
  }
  return out;
}

}  // namespace

std::string inputHelp(std::span<const BackendRow> rows) {
  const std::string fallback = rows.empty() ? "" : ", else " + std::string(rows.front().name);
  const std::string intro =
      "what types the keys and moves the pointer; auto (the default) takes the first of these that the session "
      "offers" + fallback + ":";
  return "  --input=BACKEND\n" + wrapped(intro, kIndent, kIndent) +
         entries(rows) +
         wrapped("FERNWINK_INPUT=BACKEND in the environment says the same, the option wins", kIndent, kIndent);
}

}  // namespace fw::input
