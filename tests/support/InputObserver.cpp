#include "InputObserver.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "ChildProcess.h"

namespace fw::test {

namespace {
constexpr int kLineTimeoutMs = 20000;
}

bool InputObserver::start() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_ = spawn({"/usr/bin/python3", RECORD_OBSERVER_SCRIPT}, fds[1]);
  close(fds[1]);
  fd_ = fds[0];
  std::string line;
  return pid_ > 0 && nextLine(line) && line == "ready";
}

bool InputObserver::nextLine(std::string& line) {
  for (;;) {
    const auto end = buffer_.find('\n');
    if (end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return true;
    }
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, kLineTimeoutMs) <= 0) return false;
    char chunk[512];
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

std::vector<std::string> InputObserver::linesBefore(const std::string& marker) {
  std::vector<std::string> lines;
  std::string line;
  while (nextLine(line) && line != marker) lines.push_back(line);
  return lines;
}

std::vector<std::string> InputObserver::take(std::size_t count) {
  std::vector<std::string> lines;
  std::string line;
  while (lines.size() < count && nextLine(line)) lines.push_back(line);
  return lines;
}

InputObserver::~InputObserver() {
  stop(pid_);
  if (fd_ >= 0) close(fd_);
}

}  // namespace fw::test
