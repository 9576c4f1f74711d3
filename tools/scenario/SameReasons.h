#pragma once
// The disk as the scenario runner's program sees it: the system's files
// adapter, whose reasons for the failures a script can provoke (a file or
// folder that is not there, a folder in a file's place) read in the same
// words on every system, so that a script and its transcript are the same
// on Linux and on Windows. Any other failure keeps the system's own text.
#include "platform/Files.h"

namespace fw::scenario {

class SameReasons : public Files {
 public:
  explicit SameReasons(Files& system) : system_(system) {}
  std::optional<std::string> read(const std::string& path, std::size_t mostBytes, std::string& reason) override;
  bool write(const std::string& path, std::string_view bytes, std::string& reason) override;

 private:
  Files& system_;
};

// The words for a failed read or write of `path`, when it is one of the
// failures above.
std::optional<std::string> sameReasonForRead(const std::string& path);
std::optional<std::string> sameReasonForWrite(const std::string& path);

}  // namespace fw::scenario
