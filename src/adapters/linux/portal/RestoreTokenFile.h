#pragma once
// The restore token of the portal's grant, kept in a file of its own that
// only the user may read (it lets Fernwink type without asking again),
// written whole or not at all.
#include <string>

#include "linux/posix/PosixFiles.h"

namespace fw::portal {

class RestoreTokenFile {
 public:
  // An empty path keeps nothing.
  explicit RestoreTokenFile(std::string path);

  // The token kept, empty when there is none.
  std::string load();
  // False, with the system's reason, when it cannot be written.
  bool save(const std::string& token, std::string& reason);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  posix::PosixFiles files_;
};

// The file's name in the program's folder.
inline constexpr const char* kRestoreTokenFileName = "portal-token";

}  // namespace fw::portal
