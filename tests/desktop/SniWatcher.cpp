/*
 * Starts a Python script in another process and follows what it writes into a pipe, line by line.
 * The constructor waits for its ready line; a later wait goes on where the last one stopped, as
 * lines once looked at are gone from the buffer.
 */
#include "SniWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

#include "ChildProcess.h"

namespace fw::test {

SniWatcher::SniWatcher() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = spawn({"/usr/bin/python3", SNI_WATCHER_SCRIPT}, fds[1]);
  // With this copy of the write end left open, read would not report the end when the script has
  // ended.
  close(fds[1]);
  fd_ = fds[0];
  ready_ = pid_ > 0 && waitForLine("ready", 10000);
}

SniWatcher::~SniWatcher() {
  if (pid_ > 0) stop(pid_);
  if (fd_ >= 0) close(fd_);
}

bool SniWatcher::waitForItem() { return waitForLine("registered ", 10000); }

bool SniWatcher::waitForLine(const std::string& start, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // An unfinished line stays for the next read: "rea" and then "dy\n" still make "ready".
    for (auto end = buffer_.find('\n'); end != std::string::npos; end = buffer_.find('\n')) {
      const std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (line.rfind(start, 0) == 0) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[512];
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace fw::test
