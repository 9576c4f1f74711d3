#include "GuidePath.h"

#include "platform/PathRules.h"

namespace fw::startup {

namespace {

constexpr std::string_view kGuide = "guide.html";

// The folder part of `path`, without the separator that ends it; empty
// for a bare name.
std::string_view folderOf(std::string_view path, const PathRules& rules) {
  std::string_view folder = path.substr(0, path.size() - rules.fileNamePart(path).size());
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
  return folder;
}

}  // namespace

std::string linuxGuidePath(std::string_view exePath) {
  const PathRules rules = PathRules::posix();
  const std::string_view prefix = folderOf(folderOf(exePath, rules), rules);
  return std::string(prefix) + "/share/doc/fernwink/" + std::string(kGuide);
}

std::string windowsGuidePath(std::string_view exePath) {
  const PathRules rules = PathRules::windows();
  return rules.join(folderOf(exePath, rules), kGuide);
}

}  // namespace fw::startup
