#include "ProgramFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fw::posix {

namespace {

std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The user's own settings folder, made when it is not there yet.
std::string configFolder(const FolderSources& s) {
  const std::string base = !s.xdgConfigHome.empty() ? s.xdgConfigHome : s.userHome + "/.config";
  const std::string folder = withoutTrailingSlash(base) + "/fernwink";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace

// `cmake --install` puts the program into PREFIX/bin and its menu entry into
// PREFIX/share/applications: a program in that layout is installed, even
// where the prefix may be written (~/.local).
bool installedLayout(const std::string& executableFolder) {
  const std::filesystem::path folder(executableFolder);
  std::error_code error;
  return folder.filename() == "bin" &&
         std::filesystem::exists(folder.parent_path() / "share/applications/fernwink.desktop", error);
}

std::string executablePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string programFolder(const FolderSources& s) {
  if (!s.fernwinkHome.empty()) return withoutTrailingSlash(s.fernwinkHome);
  if (!installedLayout(s.executableFolder) && ::access(s.executableFolder.c_str(), W_OK) == 0)
    return s.executableFolder;
  return configFolder(s);
}

std::string programFolder() {
  return programFolder({variable("FERNWINK_HOME"), folderOf(executablePath()), variable("XDG_CONFIG_HOME"),
                        variable("HOME")});
}

}  // namespace fw::posix
