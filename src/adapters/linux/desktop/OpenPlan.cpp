#include "OpenPlan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::desktop {

namespace {

// RFC 3986: a letter, then letters, digits, '+', '-' or '.', then ':'. One
// letter alone is no scheme here, so "c:" stays a (missing) path.
bool hasScheme(std::string_view target) {
  const auto colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  if (std::isalpha(static_cast<unsigned char>(target[0])) == 0) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(target[i]);
    if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string safeLocalPath(std::string_view target) {
  std::string path(target);
  if (path.front() == '-') path.insert(0, "./");
  return path;
}

OpenPlan refuse(std::string reason) { return {OpenPlan::Way::Refuse, std::move(reason)}; }

}  // namespace

OpenPlan planOpen(std::string_view target) {
  if (target.empty()) return refuse("kein Programm und keine Datei genannt");
  // A NUL would cut the path short and open something else than named.
  if (target.find('\0') != std::string_view::npos) return refuse("der Name enthält ein NUL-Byte"_cp1252);

  const std::string path = safeLocalPath(target);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int error = errno;
    if (hasScheme(target)) return {OpenPlan::Way::Opener, std::string(target)};
    return refuse(outsideWithSystemMessage(target, std::strerror(error)));
  }
  const bool program = S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
  return {program ? OpenPlan::Way::Start : OpenPlan::Way::Opener, path};
}

}  // namespace fw::desktop
