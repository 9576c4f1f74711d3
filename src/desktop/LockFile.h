#pragma once
// A file whose lock ends with the process that holds it, however that
// process ends (a lock on the open file): what a killed holder leaves is
// never stale. The holder may leave a line in it for those who find the
// lock taken.
#include <string>
#include <string_view>

namespace fw::desktop {

class LockFile {
 public:
  enum class Claim { Held, Taken, Unusable };

  LockFile() = default;
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Made when missing. Unusable: the file cannot be had or locked here (a
  // read-only folder without it, a file system without locks, not a plain
  // file); `reason` then names the file and why.
  Claim claim(const std::string& path, std::string& reason);
  // For the holder: `line` replaces what the file said. False when it
  // could not be written.
  bool leave(std::string_view line);
  // The line the holder of `path` left there; empty when there is none.
  static std::string lineAt(const std::string& path);

 private:
  int fd_ = -1;
  bool writable_ = false;
};

}  // namespace fw::desktop
