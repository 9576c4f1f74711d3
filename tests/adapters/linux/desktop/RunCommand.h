#pragma once
// Runs a command to its end, its output into a file, for tests that drive a
// real tool.
#include <string>
#include <vector>

namespace fw::desktop::test {

// The exit status, or -1 when it could not be started or did not exit.
int runCommand(const std::vector<std::string>& argv, const std::string& outputFile);

}  // namespace fw::desktop::test
