#pragma once
// Starting the helper programs of the tests, and ending them.
#include <sys/types.h>

#include <string>
#include <vector>

namespace fw::test {

// Where a child's standard streams go: a descriptor of the test's, or -1
// for the test's own input and output and for /dev/null as its error.
struct Streams {
  int in = -1;
  int out = -1;
  int err = -1;
};

// Starts `argv` (looked up on PATH); -1 when it cannot be started.
pid_t spawn(const std::vector<std::string>& argv, Streams streams);
pid_t spawn(const std::vector<std::string>& argv, int outFd = -1);
// Waits for it; its exit status, or -1 for a signal.
int waitFor(pid_t pid);
// Its exit status once it has ended within `ms`; -2 while it still runs.
int waitFor(pid_t pid, int ms);
// Runs `argv` to its end; what it wrote on standard output.
std::string outputOf(const std::vector<std::string>& argv);
// SIGTERM, then the wait.
void stop(pid_t pid);

}  // namespace fw::test
