#pragma once
// Files held in memory; a path can be made to fail with a given reason. A
// read refuses a file past the reader's cap, as the system's adapters do.
#include <map>
#include <string>

#include "platform/Files.h"

namespace fw::fake {

class MemoryFiles : public Files {
 public:
  std::map<std::string, std::string> content;
  // Paths whose reads and writes fail, with the system's reason.
  std::map<std::string, std::string> failing;

  std::optional<std::string> read(const std::string& path, std::size_t mostBytes, std::string& reason) override;
  bool write(const std::string& path, std::string_view bytes, std::string& reason) override;
};

}  // namespace fw::fake
