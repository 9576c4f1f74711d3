#pragma once
// The entry that starts the program when the user logs in.
#include <string>

namespace fw {

struct AutostartEntry {
  // The executable's full path and the one argument it is started with.
  std::string executable;
  std::string argument;

  // The entry as one command line: the path in double quotes, so that
  // blanks in it do not split it, then a blank and the argument.
  std::string commandLine() const { return "\"" + executable + "\" " + argument; }
};

class Autostart {
 public:
  virtual ~Autostart() = default;
  // Creates or replaces the entry. False, with the system's reason, when it
  // cannot be written.
  virtual bool write(const AutostartEntry& entry, std::string& reason) = 0;
  // Deletes the entry; an entry that does not exist is no error.
  virtual bool remove(std::string& reason) = 0;
};

}  // namespace fw
