#pragma once
// What the desktop benchmarks share: the phone's end of a pty of their own,
// the program's folder set up to link to it, and the first command awaited.
#include <string>

namespace fw::bench {

struct Phone {
  int master = -1;
  int slave = -1;
  std::string device;
};

// A raw pty pair; master -1 when none could be made.
Phone openPhone();

void writeFile(const std::string& path, const std::string& text);
// config.ini names the pty, connects at start and loads a KeyMap whose key
// 1 is the A key alone: one key event for each key line.
bool writeProgramFolder(const std::string& folder, const std::string& device);
// Reads what the program sends until `command` came; false after 10 s.
bool awaitCommand(int master, const std::string& command);
bool writeAll(int fd, const std::string& bytes);

}  // namespace fw::bench
