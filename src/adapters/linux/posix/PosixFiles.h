#pragma once
// The program's files on a POSIX file system. A write goes to a temporary
// file in the same folder, is flushed to the disk and renamed over the old
// file, so a crash or power loss never leaves a half-written file.
#include "platform/Files.h"

namespace fw::posix {

class PosixFiles : public Files {
 public:
  std::optional<std::string> read(const std::string& path, std::string& reason) override;
  bool write(const std::string& path, std::string_view bytes, std::string& reason) override;
};

}  // namespace fw::posix
