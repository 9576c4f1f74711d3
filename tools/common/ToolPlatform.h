#pragma once
// What the command-line tools need of the system they run on.
#include <string>

#include "platform/Files.h"
#include "platform/PathRules.h"

namespace fw::tools {

// The system's files adapter.
Files& diskFiles();

// How this system names its files and devices.
PathRules systemPathRules();

// A new, empty folder in the system's folder for temporary files, its name
// starting with `stem`; "" when none can be made.
std::string makeTemporaryFolder(const std::string& stem);

// Standard output and error as bytes, with no line-end translation, so that
// a tool prints the same bytes on every system.
void useBinaryStandardStreams();

}  // namespace fw::tools
