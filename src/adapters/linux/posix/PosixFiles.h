#pragma once
// The program's files on a POSIX file system. A write goes to a temporary
// file in the same folder, is flushed to the disk and renamed over the old
// file, so a crash or power loss never leaves a half-written file.
#include <string>

#include "platform/Files.h"

namespace fw::posix {

class PosixFiles : public Files {
 public:
  // `mode`: the permissions a written file gets, less the umask (0600 for
  // a file only the user may read).
  explicit PosixFiles(unsigned mode = 0666) : mode_(mode) {}

  std::optional<std::string> read(const std::string& path, std::size_t mostBytes, std::string& reason) override;
  bool write(const std::string& path, std::string_view bytes, std::string& reason) override;

 private:
  unsigned mode_;
};

// Removes the temporary files in `folder` that writes cut off by a crash or
// a kill left behind, once they are too old to belong to a running write
// (of this program or another instance). Called at start, where the
// program's folder is set up: the port's users know nothing of temporary
// files, and the next write of a file clears only that file's.
void removeStaleTemporaries(const std::string& folder);

// Why files cannot be made in the folder (it is missing, or may not be
// written), in German with the system's words quoted; empty when they
// can.
std::string folderUnwritableReason(const std::string& folder);

}  // namespace fw::posix
