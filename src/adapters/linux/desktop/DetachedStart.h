#pragma once
// Programs started on their own: no shell between, in a session of their
// own so that they outlive the program and miss the signals sent to its
// terminal, and reaped when they end so that none is left a zombie.
#include <string>
#include <vector>

namespace fw::desktop {

// Starts `program` with exactly `arguments` as its argument vector (the
// first is what the program sees as its name), inheriting the working
// folder, the environment and the standard streams but no other open file.
// A program without a '/' is looked up on PATH when `searchPath` is set.
// 0 when it runs, else the error number of the failed start (ENOENT for a
// missing program, EACCES, ENOEXEC for a file that is no program, ...).
int startDetached(const std::string& program, const std::vector<std::string>& arguments,
                  bool searchPath);

}  // namespace fw::desktop
