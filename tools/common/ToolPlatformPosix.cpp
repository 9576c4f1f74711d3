#include <stdlib.h>

#include <filesystem>

#include "ToolPlatform.h"
#include "linux/posix/PosixFiles.h"

namespace fw::tools {

Files& diskFiles() {
  static posix::PosixFiles files;
  return files;
}

PathRules systemPathRules() { return PathRules::posix(); }

std::string makeTemporaryFolder(const std::string& stem) {
  std::error_code error;
  const auto base = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (base / (stem + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// POSIX streams are bytes already.
void useBinaryStandardStreams() {}

}  // namespace fw::tools
