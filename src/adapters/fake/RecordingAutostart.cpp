#include "RecordingAutostart.h"

#include "Transcript.h"

namespace fw::fake {

bool RecordingAutostart::refused(std::string& reason) const {
  if (refusal_.empty()) return false;
  reason = refusal_;
  return true;
}

bool RecordingAutostart::write(const AutostartEntry& entry, std::string& reason) {
  if (refused(reason)) return false;
  transcript_.line("autostart").word("set").str(entry.commandLine());
  return true;
}

bool RecordingAutostart::remove(std::string& reason) {
  if (refused(reason)) return false;
  transcript_.line("autostart").word("delete");
  return true;
}

}  // namespace fw::fake
