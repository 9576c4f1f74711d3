#pragma once
// The program's files on Windows. A write goes to a temporary file in the
// same folder, is flushed to the disk and moved over the old file, so a
// crash or power loss never leaves a half-written file. Paths are bytes in
// the ANSI code page, as the KeyMaps and config.ini hold them; `\` and `/`
// both separate folders.
#include <string>

#include "platform/Files.h"

namespace fw::windows {

class WinFiles : public Files {
 public:
  std::optional<std::string> read(const std::string& path, std::size_t mostBytes, std::string& reason) override;
  bool write(const std::string& path, std::string_view bytes, std::string& reason) override;
};

// Removes the temporary files in `folder` that writes cut off by a crash or
// a kill left behind, once they are too old to belong to a running write.
// Called at start, where the program's folder is set up.
void removeStaleTemporaries(const std::string& folder);

// Why files cannot be made in the folder (it is missing, or may not be
// written), in German with the system's words quoted; empty when they can. A file's
// read-only flag is no answer for a folder: a file is made and removed.
std::string folderUnwritableReason(const std::string& folder);

}  // namespace fw::windows
