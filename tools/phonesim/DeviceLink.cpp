#include "DeviceLink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace fw::phonesim {

namespace {

// The target of the symbolic link at path, or empty when it is none.
std::string linkTarget(const std::string& path) {
  char buffer[4096];
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

DeviceLink::DeviceLink(const std::string& path, const std::string& target) : path_(path), target_(target) {
  // A link left behind by a phone that was killed points into /dev/pts and
  // may be replaced; a file or any other link there belongs to someone else.
  if (linkTarget(path).starts_with("/dev/pts/")) unlink(path.c_str());
  if (symlink(target.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot create the link " + path + ": " + std::strerror(errno));
}

DeviceLink::~DeviceLink() {
  if (linkTarget(path_) == target_) unlink(path_.c_str());
}

}  // namespace fw::phonesim
