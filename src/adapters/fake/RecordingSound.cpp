#include "RecordingSound.h"

#include "Transcript.h"

namespace fw::fake {

void RecordingSound::beep(Beep kind) {
  transcript_.line("beep").word(kind == Beep::Information ? "info" : "error");
}

bool RecordingSound::open(std::string_view file) {
  const bool ok = fileExists_ && fileExists_(std::string(file));
  transcript_.line("sound").word("open").str(file).word("->").word(ok ? "ok" : "fail");
  return ok;
}

void RecordingSound::play() { transcript_.line("sound").word("play"); }

void RecordingSound::stop() { transcript_.line("sound").word("stop"); }

}  // namespace fw::fake
