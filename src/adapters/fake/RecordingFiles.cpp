#include "RecordingFiles.h"

#include <cerrno>
#include <cstring>

#include "Transcript.h"

namespace fw::fake {

std::optional<std::string> RecordingFiles::read(const std::string& path, std::size_t mostBytes, std::string& reason) {
  return real_.read(path, mostBytes, reason);
}

bool RecordingFiles::write(const std::string& path, std::string_view bytes, std::string& reason) {
  const auto name = nameInFolder(path);
  if (folderReadOnly_ && name) {
    reason = std::strerror(EACCES);
    return false;
  }
  if (!real_.write(path, bytes, reason)) return false;
  transcript_.line("write").str(name ? *name : path);
  return true;
}

std::optional<std::string> RecordingFiles::nameInFolder(const std::string& path) const {
  const auto name = system_.nameInFolder(transcript_.folder(), path);
  if (!name) return std::nullopt;
  return std::string(*name);
}

}  // namespace fw::fake
