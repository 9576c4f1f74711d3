#pragma once
#include <string>

namespace fw::posix {

// The folder of config.ini, lastkm.kmap and logfile.txt: FERNWINK_HOME when
// set; else the folder of the running executable when it may be written
// and is no installed program's (a program built or unpacked by the user);
// else, for an installed program, $XDG_CONFIG_HOME/fernwink
// (~/.config/fernwink by default), created when missing.
std::string programFolder();

// The same rule on given values, for tests.
struct FolderSources {
  std::string fernwinkHome;
  std::string executableFolder;
  std::string xdgConfigHome;
  std::string userHome;
};
std::string programFolder(const FolderSources& sources);

// Whether a program in this folder was installed (PREFIX/bin beside
// PREFIX/share/applications/fernwink.desktop).
bool installedLayout(const std::string& executableFolder);

// The running executable's full path.
std::string executablePath();

}  // namespace fw::posix
