#include "RecordingFiles.h"

#include "Transcript.h"

namespace fw::fake {

std::optional<std::string> RecordingFiles::read(const std::string& path, std::string& reason) {
  return real_.read(path, reason);
}

bool RecordingFiles::write(const std::string& path, std::string_view bytes, std::string& reason) {
  if (!real_.write(path, bytes, reason)) return false;
  const std::string prefix = transcript_.folder() + "/";
  const bool inFolder = !transcript_.folder().empty() && path.rfind(prefix, 0) == 0;
  transcript_.line("write").str(inFolder ? path.substr(prefix.size()) : path);
  return true;
}

}  // namespace fw::fake
