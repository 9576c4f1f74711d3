#pragma once
// Where the user's guide lies for the program at `exePath`, as the install
// puts it down: on Linux <prefix>/share/doc/fernwink/guide.html for a
// program in <prefix>/bin/ (the build tree is laid out alike, build/src/
// and build/share/doc/fernwink/); on Windows beside fernwink.exe.
#include <string>
#include <string_view>

namespace fw::startup {

std::string linuxGuidePath(std::string_view exePath);
std::string windowsGuidePath(std::string_view exePath);

}  // namespace fw::startup
