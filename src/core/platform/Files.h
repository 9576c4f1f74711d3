#pragma once
// Whole-file reads and writes of the program's files.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class Files {
 public:
  virtual ~Files() = default;
  // The file's bytes; nothing, with the reason in `reason`, when it cannot
  // be opened or read, is no regular file (a folder, a device, a FIFO) or
  // holds more than `mostBytes`. The caller names the most a file of its
  // kind can hold, so that a file that is none of its kind is refused at
  // once rather than read whole; opening never waits.
  virtual std::optional<std::string> read(const std::string& path, std::size_t mostBytes, std::string& reason) = 0;
  // Replaces the file as a whole: a crash or power loss mid-write leaves
  // either the old file or the new one, never a part. False, with the
  // system's reason, when it cannot be written.
  virtual bool write(const std::string& path, std::string_view bytes, std::string& reason) = 0;
};

}  // namespace fw

namespace fw {

// The texts of the default error box for a file that cannot be written or
// read, naming the file and the system's reason.
std::string cannotCreateFile(const std::string& path, const std::string& reason);
std::string cannotOpenFile(const std::string& path, const std::string& reason);

}  // namespace fw
