#pragma once
// The record of every observable effect of a scenario, one line each. A line
// is kept twice: raw (strings as their bytes, which `expect` compares) and
// printed (strings with escapes). The program's folder reads as $DIR.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "text/QuotedText.h"

namespace fw::fake {

struct TranscriptLine {
  std::string raw;
  std::string printed;
};

class Transcript {
 public:
  // Builds one line from words and quoted strings, separated by blanks.
  class Line {
   public:
    Line(Transcript& transcript, std::string_view firstWord);
    Line& word(std::string_view word);
    Line& str(std::string_view bytes);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

   private:
    void separate();
    Transcript& transcript_;
    TranscriptLine line_;
  };

  Line line(std::string_view firstWord) { return Line(*this, firstWord); }

  // `separator`: what the system puts between the folder and a file in it,
  // which reads as "/" after $DIR, so that a path in the folder reads the
  // same on every system.
  void setFolder(std::string folder, char separator = '/') {
    folder_ = std::move(folder);
    separator_ = separator;
  }
  const std::string& folder() const { return folder_; }
  // Writes the folder as $DIR.
  std::string withDirMarker(std::string_view bytes) const;
  void setEcho(std::ostream* out) { echo_ = out; }

  const std::vector<TranscriptLine>& lines() const { return lines_; }
  void add(TranscriptLine line);

 private:
  std::string folder_;
  char separator_ = '/';
  std::ostream* echo_ = nullptr;
  std::vector<TranscriptLine> lines_;
};

}  // namespace fw::fake
