#pragma once
// The enable command chosen for each port whose phone refused the fixed
// ones, kept in a file of its own in the program's folder: one line a port,
// NAME<TAB>COMMAND, so that the next connect to that port sends it first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

class Files;
class LogPane;
class Dialogs;

constexpr const char* kCmerFileName = "cmer.txt";
// The most a read takes of it: 1 MiB, where a line a port makes a few
// hundred bytes.
constexpr std::size_t kCmerFileMostBytes = std::size_t{1} << 20;

using CmerEntries = std::vector<std::pair<std::string, std::string>>;  // port, command

// The file's lines in order. A line without a TAB, or whose command is no
// AT+CMER set command, is left out and counted in `skipped`.
CmerEntries parseCmerFile(std::string_view text, std::size_t& skipped);
std::string joinCmerFile(const CmerEntries& entries);

class CmerMemory {
 public:
  CmerMemory(Files& files, Dialogs& dialogs, LogPane& log, std::string path);

  // The command kept for the port; read anew each time, so that an edit by
  // hand counts at the next connect.
  std::optional<std::string> commandFor(const std::string& port);
  // The command for the port from now on; the file is written only when it
  // changes.
  void remember(const std::string& port, const std::string& command);
  void forget(const std::string& port);

 private:
  CmerEntries read();
  void write(const CmerEntries& entries);

  Files& files_;
  Dialogs& dialogs_;
  LogPane& log_;
  std::string path_;
};

}  // namespace fw
