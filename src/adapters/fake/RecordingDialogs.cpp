#include "RecordingDialogs.h"

#include "Transcript.h"
#include "VirtualClock.h"

namespace fw::fake {

void RecordingDialogs::keepOpen() {
  const int ms = boxWaitMs_;
  boxWaitMs_ = 0;
  if (ms > 0 && !dismissed_) clock_.advance(ms, [this] { return dismissed_; });
}

void RecordingDialogs::message(std::string_view text) {
  transcript_.line("box").str(text);
  keepOpen();
}

bool RecordingDialogs::confirm(std::string_view text) {
  bool yes = false;
  if (!answers_.empty()) {
    yes = answers_.front() && !dismissed_;
    answers_.pop_front();
  }
  transcript_.line("confirm").str(text).word("->").word(yes ? "yes" : "no");
  keepOpen();
  return yes && !dismissed_;
}

std::optional<std::string> RecordingDialogs::fileDialog(const char* kind, std::string_view filter) {
  std::optional<std::string> path;
  if (!files_.empty()) {
    if (!dismissed_) path = files_.front();
    files_.pop_front();
  }
  auto line = transcript_.line("dialog");
  line.word(kind).str(filter).word("->");
  if (path)
    line.str(*path);
  else
    line.word("cancel");
  return path;
}

std::optional<std::string> RecordingDialogs::openFile(std::string_view filter) {
  return fileDialog("open", filter);
}

std::optional<std::string> RecordingDialogs::saveFile(std::string_view filter) {
  return fileDialog("save", filter);
}

void RecordingDialogs::error(std::string_view text) {
  transcript_.line("error").str(text);
  keepOpen();
}

}  // namespace fw::fake
