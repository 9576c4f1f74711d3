#include "DeviceFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fw::qt {

DeviceFd DeviceFd::open(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return DeviceFd(fd, fd < 0 ? errno : 0);
}

DeviceFd::~DeviceFd() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace fw::qt
