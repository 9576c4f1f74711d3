#include "link/KeyLines.h"

namespace fw {

namespace {

constexpr char kQuote = '"';
constexpr char kEsc = 27;
// In "+CKEV: k,1" the key stands 7 bytes after the '+'.
constexpr std::size_t kKeyOffset = 7;

bool opensTwoByteKey(char c) { return c == ':' || c == kEsc; }

// At most `count` bytes from `at`, never past the piece.
std::string bytesAt(std::string_view piece, std::size_t at, std::size_t count) {
  if (at >= piece.size()) return {};
  return std::string(piece.substr(at, count));
}

std::string keyTextAt(std::string_view piece, std::size_t plus) {
  const std::size_t at = plus + kKeyOffset;
  if (at >= piece.size()) return {};
  if (piece[at] == kQuote) {
    const std::size_t quoted = at + 1;
    if (quoted >= piece.size()) return {};
    return bytesAt(piece, quoted, opensTwoByteKey(piece[quoted]) ? 2 : 1);
  }
  return bytesAt(piece, at, opensTwoByteKey(piece[at]) ? 2 : 1);
}

}  // namespace

std::vector<std::string> splitKeyPieces(std::string_view chunk) {
  std::vector<std::string> pieces;
  std::string* current = nullptr;
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    const char c = chunk[i];
    const bool quoteBefore = i > 0 && chunk[i - 1] == kQuote;
    const bool quoteAfter = i + 1 < chunk.size() && chunk[i + 1] == kQuote;
    if (c == '+' && !quoteBefore && !quoteAfter) current = &pieces.emplace_back();
    if (current) *current += c;
  }
  return pieces;
}

bool keyTextOf(std::string_view piece, std::string& keyText) {
  bool found = false;
  for (std::size_t p = 0; p + 1 < piece.size(); ++p) {
    if (piece[p] != '+' || piece[p + 1] != 'C') continue;
    keyText = keyTextAt(piece, p);
    found = true;
  }
  return found;
}

std::string pressFlagOf(std::string_view piece) {
  std::string flag;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] != ',') continue;
    flag = i + 1 < piece.size() ? std::string(1, piece[i + 1]) : std::string(1, '\0');
  }
  return flag;
}

std::vector<KeyLine> parseKeyLines(std::string_view chunk, std::size_t* dropped) {
  std::vector<KeyLine> lines;
  std::size_t left = 0;
  std::string keyText;
  for (const std::string& piece : splitKeyPieces(chunk)) {
    keyTextOf(piece, keyText);
    if (keyText.size() + 2 > kMaxPhoneKeyLength || lines.size() >= kMaxKeyLinesPerChunk) {
      ++left;
      continue;
    }
    KeyLine line{"  " + keyText, pressFlagOf(piece)};
    keyText = line.phoneKey;
    lines.push_back(std::move(line));
  }
  if (dropped) *dropped = left;
  return lines;
}

}  // namespace fw
