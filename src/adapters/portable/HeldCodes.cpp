#include "portable/HeldCodes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "text/Windows1252Literal.h"

namespace fw::portable {

namespace {

constexpr std::size_t kMaxDigits = 3;

std::string headerFor(std::string_view kind) { return "fernwink held " + std::string(kind); }

// Blank-separated numbers; false for anything else (a sign, a letter, a
// number too long, two blanks in a row).
bool numbersOf(std::string_view line, HeldCode& numbers) {
  numbers.clear();
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view field = line.substr(at, end - at);
    if (field.empty() || field.size() > kMaxDigits) return false;
    unsigned value = 0;
    for (char c : field) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    numbers.push_back(value);
    at = end + 1;
  }
  return true;
}

}  // namespace

std::string formatHeld(std::string_view kind, const std::vector<HeldCode>& codes) {
  std::string text = headerFor(kind) + "\n";
  for (const HeldCode& code : codes) {
    for (std::size_t i = 0; i < code.size(); ++i) text += (i ? " " : "") + std::to_string(code[i]);
    text += "\n";
  }
  return text;
}

ParsedHeld parseHeld(std::string_view text, std::string_view kind, std::size_t fields, const HeldCodeCheck& valid) {
  ParsedHeld parsed;
  // Written whole through a rename: a last line without its end was never
  // ours either.
  if (text.empty() || text.back() != '\n') return {{}, "sie endet mitten in einer Zeile"};
  std::size_t lineNumber = 0;
  HeldCode code;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (++lineNumber == 1) {
      if (line != headerFor(kind)) return {{}, "ihre erste Zeile ist nicht \"" + headerFor(kind) + "\""};
      continue;
    }
    if (!numbersOf(line, code) || code.size() != fields || !valid(code))
      return {{}, "Zeile " + std::to_string(lineNumber) + " ist kein gültiger Eintrag"_cp1252};
    if (std::find(parsed.codes.begin(), parsed.codes.end(), code) == parsed.codes.end()) parsed.codes.push_back(code);
  }
  return parsed;
}

std::string folderKey(std::string_view folder) {
  // FNV-1a: fixed by its definition, unlike std::hash.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : folder) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace fw::portable
