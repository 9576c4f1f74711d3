#include "UnfitFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>

namespace fw::test {

const std::vector<UnfitKind>& unfitKinds() {
  static const std::vector<UnfitKind> kinds = {
      {Unfit::LinkToZero, "a link to /dev/zero"},
      {Unfit::Fifo, "a FIFO"},
      {Unfit::PastCap, "a file past the cap"},
      {Unfit::Folder, "a folder"},
  };
  return kinds;
}

namespace {

bool failed(std::string& error, const std::string& what) {
  error = what + ": " + std::strerror(errno);
  return false;
}

bool makePastCap(const std::string& path, std::size_t cap, const std::string& start, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed(error, "open " + path);
  const bool made = ::write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size()) &&
                    ::ftruncate(fd, static_cast<off_t>(cap) + 1) == 0;
  if (!made) failed(error, "write " + path);
  ::close(fd);
  return made;
}

}  // namespace

bool makeUnfit(Unfit kind, const std::string& path, std::size_t cap, std::string& error, const std::string& start) {
  ::unlink(path.c_str());
  switch (kind) {
    case Unfit::LinkToZero:
      return ::symlink("/dev/zero", path.c_str()) == 0 || failed(error, "symlink " + path);
    case Unfit::Fifo:
      return ::mkfifo(path.c_str(), 0644) == 0 || failed(error, "mkfifo " + path);
    case Unfit::PastCap:
      return makePastCap(path, cap, start, error);
    case Unfit::Folder:
      return ::mkdir(path.c_str(), 0755) == 0 || failed(error, "mkdir " + path);
  }
  return false;
}

std::string unfitReason(Unfit kind) {
  switch (kind) {
    case Unfit::LinkToZero:
    case Unfit::Fifo:
      return "Not a regular file";
    case Unfit::PastCap:
      return "File too large";
    case Unfit::Folder:
      return std::strerror(EISDIR);
  }
  return {};
}

bool doneWithin(const std::function<void()>& read, const std::function<void()>& letGo,
                std::chrono::milliseconds limit) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(limit) == std::future_status::ready) {
    done.get();
    return true;
  }
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) letGo();
  return false;
}

bool doneWithin(const std::function<void()>& read, const std::string& fifo, std::chrono::milliseconds limit) {
  return doneWithin(
      read,
      [&fifo] {
        // The waiting open returns, and its read ends at once.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
      },
      limit);
}

}  // namespace fw::test
