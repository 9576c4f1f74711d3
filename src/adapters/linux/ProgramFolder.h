#pragma once
#include <string>

namespace fw::posix {

// The folder of config.ini, lastkm.kmap and logfile.txt: FERNWINK_HOME when
// set, else the folder of the running executable.
std::string programFolder();

// The running executable's full path.
std::string executablePath();

}  // namespace fw::posix
