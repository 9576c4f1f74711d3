#include "LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::desktop {

namespace {

// Whatever the path names, the open neither waits (a FIFO) nor takes a
// terminal.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Far above the one line a holder leaves.
constexpr std::size_t kLineLimit = 4096;

bool isPlainFile(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

LockFile::~LockFile() {
  if (fd_ >= 0) ::close(fd_);
}

// A folder the user may not write still locks through a lock file that is
// already there, read only.
LockFile::Claim LockFile::claim(const std::string& path, std::string& reason) {
  bool writable = true;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  const int createError = errno;
  if (fd < 0) {
    writable = false;
    fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  }
  if (fd < 0) {
    reason = outsideWithSystemMessage(path, std::strerror(createError));
    return Claim::Unusable;
  }
  if (!isPlainFile(fd)) {
    ::close(fd);
    reason = withOutsideAndSystemMessage("keine gewöhnliche Datei: "_cp1252, path, "");
    return Claim::Unusable;
  }
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Claim::Taken;
    reason = outsideWithSystemMessage(path, std::strerror(error));
    return Claim::Unusable;
  }
  fd_ = fd;
  writable_ = writable;
  return Claim::Held;
}

bool LockFile::leave(std::string_view line) {
  if (fd_ < 0 || !writable_ || ::ftruncate(fd_, 0) != 0) return false;
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::pwrite(fd_, line.data() + done, line.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string LockFile::lineAt(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0) return {};
  std::string text;
  if (isPlainFile(fd)) {
    char buffer[kLineLimit];
    ssize_t n;
    do n = ::read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(0, end);
}

}  // namespace fw::desktop
