#include "platform/Files.h"

namespace fw {

std::string cannotCreateFile(const std::string& path, const std::string& reason) {
  return "Cannot create file \"" + path + "\". " + reason;
}

std::string cannotOpenFile(const std::string& path, const std::string& reason) {
  return "Cannot open file \"" + path + "\". " + reason;
}

}  // namespace fw
