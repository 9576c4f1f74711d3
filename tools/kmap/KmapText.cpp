#include "KmapText.h"

#include "text/QuotedText.h"

#include <charconv>
#include <cstdint>

namespace fw::kmap {

namespace {

constexpr std::size_t kMax16 = 0xFFFF;
constexpr const char* kHeader =
    "# fernwink-kmap: one entry a line: \"KEY\" \"DESCRIPTION\" [\"TEXT\" ...] [image=N]\n";

void quote(std::string& out, std::string_view bytes) { out += quoteBytes(bytes); }

// Reads the words of one line; each method says what went wrong in `what`.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  bool atEnd() {
    skipBlanks();
    return pos_ == line_.size();
  }
  bool atString() {
    skipBlanks();
    return pos_ < line_.size() && line_[pos_] == '"';
  }

  std::optional<std::string> string(std::string& what) {
    std::string out;
    if (!readQuoted(line_, pos_, out, what)) return std::nullopt;
    return out;
  }

  std::string_view word() {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t') ++pos_;
    return line_.substr(start, pos_ - start);
  }

 private:
  void skipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
};

std::optional<std::int32_t> imageIndex(std::string_view word) {
  constexpr std::string_view kPrefix = "image=";
  if (word.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view digits = word.substr(kPrefix.size());
  std::int32_t value = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool tooLong(const KeyMapEntry& entry, std::string& what) {
  if (entry.key.size() > kMax16) {
    what = "the key is longer than 65535 bytes";
    return true;
  }
  if (entry.texts.size() > kMax16) {
    what = "the entry has more than 65535 texts";
    return true;
  }
  for (const auto& t : entry.texts) {
    if (t.size() > kMax16) {
      what = "a text is longer than 65535 bytes";
      return true;
    }
  }
  return false;
}

std::optional<KeyMapEntry> parseEntry(std::string_view line, std::string& what) {
  LineReader in(line);
  if (!in.atString()) {
    what = "expected the key as a quoted string";
    return std::nullopt;
  }
  KeyMapEntry entry;
  auto key = in.string(what);
  if (!key) return std::nullopt;
  entry.key = std::move(*key);
  while (in.atString()) {
    auto text = in.string(what);
    if (!text) return std::nullopt;
    entry.texts.push_back(std::move(*text));
  }
  if (!in.atEnd()) {
    const std::string_view word = in.word();
    const auto image = imageIndex(word);
    if (!image) {
      what = "expected a quoted text or image=N (a 32-bit number), not '" + std::string(word) + "'";
      return std::nullopt;
    }
    entry.imageIndex = *image;
    if (!in.atEnd()) {
      what = "nothing may follow the image index";
      return std::nullopt;
    }
  }
  if (tooLong(entry, what)) return std::nullopt;
  return entry;
}

bool skipped(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

std::string dumpText(const std::vector<KeyMapEntry>& entries) {
  std::string out = kHeader;
  for (const KeyMapEntry& e : entries) {
    quote(out, e.key);
    for (const auto& t : e.texts) {
      out += ' ';
      quote(out, t);
    }
    if (e.imageIndex != 0) out += " image=" + std::to_string(e.imageIndex);
    out += '\n';
  }
  return out;
}

std::optional<std::vector<KeyMapEntry>> parseText(std::string_view text, TextError& error) {
  std::vector<KeyMapEntry> entries;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (skipped(line)) continue;
    auto entry = parseEntry(line, error.what);
    if (!entry) {
      error.line = number;
      return std::nullopt;
    }
    if (entries.size() == kMax16) {
      error = {number, "a KeyMap file holds at most 65535 entries"};
      return std::nullopt;
    }
    entries.push_back(std::move(*entry));
  }
  return entries;
}

namespace {
std::string bytesText(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }
}  // namespace

std::string faultText(const KeyMapFileFault& fault) {
  if (fault.kind == KeyMapFileFault::Kind::BytesAfterLastEntry)
    return bytesText(fault.fileSize - fault.entriesEnd) + " follow its last entry, which ends after " +
           bytesText(fault.entriesEnd);
  if (fault.fileSize == 0) return "it is empty";
  const std::string where = fault.entry == 0 ? std::string("inside its entry count")
                                             : "inside entry " + std::to_string(fault.entry) + " of " +
                                                   std::to_string(fault.entryCount);
  return "it ends after " + bytesText(fault.fileSize) + ", " + where;
}

}  // namespace fw::kmap
