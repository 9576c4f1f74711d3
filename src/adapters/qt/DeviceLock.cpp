#include "DeviceLock.h"

#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>

namespace fw::qt {

int holdDevice(int fd) {
  // A device that was never exclusive (not a terminal) refuses this
  // harmlessly.
  ::ioctl(fd, TIOCNXCL);
  int result;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

}  // namespace fw::qt
