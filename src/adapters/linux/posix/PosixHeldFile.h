#pragma once
// The file of the keys or buttons an input adapter holds down, on a POSIX
// file system, in a folder of its own that only the user may enter (made
// at the first write).
#include <memory>
#include <string>

#include "portable/HeldRecord.h"

namespace fw::posix {

class PosixHeldFile : public portable::HeldFileStore {
 public:
  explicit PosixHeldFile(std::string path) : path_(std::move(path)) {}

  const std::string& name() const override { return path_; }
  // Opened without waiting (a FIFO put in its place) and without following
  // a symbolic link.
  std::optional<std::string> read(std::string& reason) override;
  bool write(std::string_view bytes, std::string& reason) override;
  bool remove(std::string& reason) override;

 private:
  std::string path_;
};

// Where the program of `programFolder` keeps its list of `what` held on
// `device` ("x11-:0"): `runtimeFolder`/fernwink/DEVICE-KEY.WHAT. Null
// without a runtime folder or a program folder: then nothing is kept.
std::unique_ptr<portable::HeldFileStore> heldFileIn(const std::string& runtimeFolder, const std::string& device,
                                                    const std::string& programFolder, const std::string& what);

}  // namespace fw::posix
