#include "MemoryFiles.h"

namespace fw::fake {

std::optional<std::string> MemoryFiles::read(const std::string& path, std::size_t mostBytes, std::string& reason) {
  if (const auto f = failing.find(path); f != failing.end()) {
    reason = f->second;
    return std::nullopt;
  }
  const auto c = content.find(path);
  if (c == content.end()) {
    reason = "No such file or directory";
    return std::nullopt;
  }
  if (c->second.size() > mostBytes) {
    reason = "File too large";
    return std::nullopt;
  }
  return c->second;
}

bool MemoryFiles::write(const std::string& path, std::string_view bytes, std::string& reason) {
  if (const auto f = failing.find(path); f != failing.end()) {
    reason = f->second;
    return false;
  }
  content[path] = std::string(bytes);
  return true;
}

}  // namespace fw::fake
