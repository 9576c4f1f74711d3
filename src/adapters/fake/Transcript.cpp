#include "Transcript.h"

#include "text/QuotedText.h"

namespace fw::fake {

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
    const std::size_t after = at + folder_.size();
    const bool separated = after < out.size() && out[after] == separator_;
    out.replace(at, folder_.size() + (separated ? 1 : 0), separated ? "$DIR/" : "$DIR");
  }
  return out;
}

void Transcript::add(TranscriptLine line) {
  if (echo_) *echo_ << line.printed << '\n';
  lines_.push_back(std::move(line));
}

}  // namespace fw::fake
