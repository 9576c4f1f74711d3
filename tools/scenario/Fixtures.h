#pragma once
// The files a script sets up in the program's folder, written by the runner
// itself (no `write` line, never refused by `readonly`).
#include <string>
#include <vector>

#include "Script.h"
#include "base/KeyMapEntry.h"

namespace fw::scenario {

// The bytes of a config.ini of these lines, each ending in CR LF.
std::string configText(const std::vector<std::string>& lines);

// Writes the file, making the folders on its path; throws ScriptError for
// the command when it cannot.
void writeFixture(const Command& c, const std::string& path, const std::string& bytes);

// A KeyMap file being described by `entry` lines up to its `end`.
struct KeyMapFixture {
  Command opening;  // the `kmap NAME` line
  std::vector<KeyMapEntry> entries;

  void add(const Command& entry);
  // The file's bytes; throws ScriptError when the entries do not fit it.
  std::string bytes() const;
};

}  // namespace fw::scenario
