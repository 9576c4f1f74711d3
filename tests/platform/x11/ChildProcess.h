#pragma once
// Starting the helper programs of the tests.
#include <sys/types.h>

#include <string>
#include <vector>

namespace fw::x11::test {

// Starts `argv` with its standard output to `outFd` (-1: inherited) and its
// standard error to /dev/null; -1 when it cannot be started.
pid_t spawn(const std::vector<std::string>& argv, int outFd = -1);
// Waits for it; its exit status, or -1 for a signal.
int waitFor(pid_t pid);
void stop(pid_t pid);

}  // namespace fw::x11::test
