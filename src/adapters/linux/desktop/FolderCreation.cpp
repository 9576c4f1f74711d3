#include "FolderCreation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::desktop {

namespace {

bool makeOne(const std::string& folder, std::string& reason) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
  }
  reason = withOutsideAndSystemMessage("Ordner lässt sich nicht anlegen: "_cp1252, folder, std::strerror(errno));
  return false;
}

}  // namespace

bool makeFolders(const std::string& folder, std::string& reason) {
  if (folder.empty()) {
    reason = "Kein Ordner genannt";
    return false;
  }
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    if (slash > 0 && folder[slash - 1] == '/') continue;
    if (!makeOne(folder.substr(0, slash), reason)) return false;
  }
  return folder.back() == '/' || makeOne(folder, reason);
}

}  // namespace fw::desktop
