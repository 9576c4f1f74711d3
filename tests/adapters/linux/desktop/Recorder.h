#pragma once
// A small script standing in for a started program: it writes down the
// argument vector it got ($0 first), its process id, its environment and
// its open file descriptors, then waits until it is released.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace fw::desktop::test {

// Writes the recorder to `path`, executable.
void installRecorder(const std::string& path);

class Recording {
 public:
  // The recorder writes beside `base` (`base`, `base.pid`, `base.fds`) and
  // learns it from FERNWINK_RECORD, which this sets for the processes that
  // the test starts from now on.
  explicit Recording(std::string base);

  // Waits until the recorder has written its arguments (false after 10 s:
  // it never ran).
  bool arrived() const;
  std::vector<std::string> arguments() const;
  // The value of an environment variable it got; nothing when unset.
  std::optional<std::string> variable(const std::string& name) const;
  pid_t pid() const;
  std::vector<int> descriptors() const;
  // Lets the recorder end.
  void release() const;

 private:
  std::string base_;
};

// Waits up to 10 s until the process is gone, reaped, not a zombie.
bool goneAndReaped(pid_t pid);
// The children of this test process that are zombies now.
std::vector<pid_t> zombieChildren();
// Waits up to 10 s for zombieChildren() to be empty.
bool noZombieChildren();

}  // namespace fw::desktop::test
