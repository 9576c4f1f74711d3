#pragma once
// The English words of a message that should be German: what the system
// said (quoted after "Systemmeldung:") and what names a thing (a path, an
// address, a call such as Shell_NotifyIconW or bthprops.cpl) are not the
// program's own words and are left out. The list holds English words that
// no German message uses; words both languages share ("in", "die", "was",
// "Port", "Status", "Bytes") are not on it.
#include <algorithm>
#include <iterator>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace fw::one_language {

inline constexpr std::string_view kEnglishWords[] = {
    "a",        "about",   "already",  "and",      "another",  "answer",   "any",     "are",     "as",
    "be",       "been",    "busy",     "but",      "by",       "can",      "cannot",  "chosen",  "closed",
    "could",    "delete",  "denied",   "device",   "does",     "ending",   "entry",   "error",   "failed",
    "file",     "find",    "folder",   "followed", "for",      "found",    "from",    "given",   "group",
    "has",      "have",    "holds",    "instance", "is",       "it",       "its",     "knows",   "later",
    "left",     "loaded",  "lock",     "locked",   "lost",     "may",      "missing", "neither", "no",
    "nor",      "not",     "of",       "on",       "only",     "open",     "or",      "other",   "outside",
    "phone",    "program", "read",     "received", "redirect", "refused",  "running", "selected", "session",
    "set",      "short",   "shown",    "than",     "that",     "the",     "this",    "to",
    "when",     "while",   "with",     "within",  "write",
};

namespace detail {

// The message without its quoted system words: each `(Systemmeldung: "`
// up to the next `")`.
inline std::string withoutSystemWords(std::string_view message) {
  constexpr std::string_view kOpen = "(Systemmeldung: \"";
  constexpr std::string_view kClose = "\")";
  std::string out;
  std::size_t from = 0;
  for (std::size_t open; (open = message.find(kOpen, from)) != std::string_view::npos;) {
    out.append(message.substr(from, open - from));
    const std::size_t close = message.find(kClose, open + kOpen.size());
    if (close == std::string_view::npos) return out;
    from = close + kClose.size();
  }
  out.append(message.substr(from));
  return out;
}

// A name rather than a word: it holds a path's, an address's or a call's
// marks between its letters.
inline bool isName(std::string_view token) {
  const std::size_t first = token.find_first_not_of("\"'(");
  const std::size_t last = token.find_last_not_of("\"'),.:;!?");
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return false;
  return token.substr(first, last - first + 1).find_first_of("/\\_.:=$%@") != std::string_view::npos;
}

inline bool isEnglish(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(std::begin(kEnglishWords), std::end(kEnglishWords), word) != std::end(kEnglishWords);
}

}  // namespace detail

// The English words the message says in its own voice, in order.
inline std::vector<std::string> englishWordsIn(std::string_view message) {
  const std::string text = detail::withoutSystemWords(message);
  std::vector<std::string> found;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", pos);
    if (start == std::string::npos) break;
    std::size_t end = text.find_first_of(" \t\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string_view token(text.data() + start, end - start);
    pos = end;
    if (detail::isName(token)) continue;
    std::string word;
    for (const char c : token) {
      if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
        word += c;
        continue;
      }
      if (!word.empty() && detail::isEnglish(word)) found.push_back(word);
      word.clear();
    }
    if (!word.empty() && detail::isEnglish(word)) found.push_back(word);
  }
  return found;
}

}  // namespace fw::one_language
