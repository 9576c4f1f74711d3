#pragma once
// Real files, with every successful write recorded by its name in the
// program's folder. The folder can be made read-only for the program alone,
// which a test running as root could not do with the folder's permissions.
#include "platform/Files.h"
#include "platform/PathRules.h"

namespace fw::fake {

class Transcript;

class RecordingFiles : public Files {
 public:
  // `system`: the rules by which the real files join the program's folder
  // and a name in it.
  RecordingFiles(Files& real, Transcript& transcript, PathRules system)
      : real_(real), transcript_(transcript), system_(system) {}
  std::optional<std::string> read(const std::string& path, std::size_t mostBytes, std::string& reason) override;
  bool write(const std::string& path, std::string_view bytes, std::string& reason) override;
  // From now on, every write into the program's folder fails as the system
  // refuses it there; reading goes on.
  void setFolderReadOnly(bool on) { folderReadOnly_ = on; }

 private:
  // The path's name inside the program's folder; nothing for a path outside.
  std::optional<std::string> nameInFolder(const std::string& path) const;

  Files& real_;
  Transcript& transcript_;
  PathRules system_;
  bool folderReadOnly_ = false;
};

}  // namespace fw::fake
