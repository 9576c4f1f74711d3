#include "XdgAutostart.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "AutostartDesktopEntry.h"
#include "FolderCreation.h"
#include "platform/Files.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::desktop {

namespace {

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

}  // namespace

std::string autostartFolderFromEnvironment() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/autostart";
  const std::string home = homeFolder();
  return home.empty() ? "" : home + "/.config/autostart";
}

std::optional<std::string> fernwinkHomeFromEnvironment() {
  const char* home = std::getenv("FERNWINK_HOME");
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  std::error_code error;
  std::string folder = std::filesystem::absolute(home, error).lexically_normal().string();
  if (error) folder = home;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool XdgAutostart::write(const AutostartEntry& entry, std::string& reason) {
  const LoginStart start{entry, fernwinkHome_};
  if (const auto refusal = unlaunchableReason(start)) {
    reason = *refusal;
    return false;
  }
  if (folder_.empty()) {
    reason = "Kein Ordner für den Autostart-Eintrag: weder XDG_CONFIG_HOME noch ein Home-Ordner ist gesetzt"_cp1252;
    return false;
  }
  if (!makeFolders(folder_, reason)) return false;
  std::string writeReason;
  if (files_.write(entryPath(), autostartDesktopEntry(start), writeReason)) return true;
  reason = withOutsideAndSystemMessage("Autostart-Eintrag lässt sich nicht schreiben: "_cp1252, entryPath(), writeReason);
  return false;
}

bool XdgAutostart::remove(std::string& reason) {
  if (folder_.empty()) return true;
  // No file, or no folder that could hold one: there is no entry to delete.
  if (::unlink(entryPath().c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return true;
  const int error = errno;
  reason = withOutsideAndSystemMessage("Autostart-Eintrag lässt sich nicht löschen: "_cp1252, entryPath(),
                                      std::strerror(error));
  return false;
}

}  // namespace fw::desktop
