#include "Transcript.h"

namespace fw::fake {

std::string escapeBytes(std::string_view bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c >= 0x20 && c <= 0x7E) {
          out += ch;
        } else {
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        }
    }
  }
  return out;
}

Transcript::Line::Line(Transcript& transcript, std::string_view firstWord)
    : transcript_(transcript) {
  line_.raw = firstWord;
  line_.printed = firstWord;
}

void Transcript::Line::separate() {
  if (line_.raw.empty()) return;
  line_.raw += ' ';
  line_.printed += ' ';
}

Transcript::Line& Transcript::Line::word(std::string_view word) {
  separate();
  line_.raw += word;
  line_.printed += word;
  return *this;
}

Transcript::Line& Transcript::Line::str(std::string_view bytes) {
  separate();
  const std::string text = transcript_.withDirMarker(bytes);
  line_.raw += '"' + text + '"';
  line_.printed += '"' + escapeBytes(text) + '"';
  return *this;
}

Transcript::Line::~Line() { transcript_.add(std::move(line_)); }

std::string Transcript::withDirMarker(std::string_view bytes) const {
  std::string out(bytes);
  if (folder_.empty()) return out;
  for (std::size_t at = out.find(folder_); at != std::string::npos;
       at = out.find(folder_, at + 4)) {
    out.replace(at, folder_.size(), "$DIR");
  }
  return out;
}

void Transcript::add(TranscriptLine line) {
  if (echo_) *echo_ << line.printed << '\n';
  lines_.push_back(std::move(line));
}

}  // namespace fw::fake
