#include "platform/PathRules.h"

namespace fw {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool equalsLetters(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// "COM" and a number from 1 (COM0 is no port), in any case.
bool isComName(std::string_view name) {
  if (name.size() < 4 || !equalsLetters(name.substr(0, 3), "COM") || name[3] == '0') return false;
  for (char c : name.substr(3))
    if (!isDigit(c)) return false;
  return true;
}

}  // namespace

std::string PathRules::join(std::string_view folder, std::string_view fileName) const {
  return std::string(folder) + separator() + std::string(fileName);
}

std::string_view PathRules::fileNamePart(std::string_view path) const {
  const auto last = path.find_last_of(windows_ ? std::string_view("\\/") : std::string_view("/"));
  if (last != std::string_view::npos) return path.substr(last + 1);
  if (windows_ && path.size() >= 2 && path[1] == ':') return path.substr(2);
  return path;
}

std::optional<std::string_view> PathRules::nameInFolder(std::string_view folder, std::string_view path) const {
  if (folder.empty() || path.size() <= folder.size() || path.substr(0, folder.size()) != folder) return std::nullopt;
  const char after = path[folder.size()];
  if (after != '/' && !(windows_ && after == '\\')) return std::nullopt;
  return path.substr(folder.size() + 1);
}

// Windows opens a port from COM10 on only through the device namespace
// "\\.\"; a plain "COM10" is a COM name too, for the serial port to open
// as it must.
bool PathRules::isDeviceName(std::string_view name) const {
  if (!windows_) return !name.empty() && name.front() == '/';
  constexpr std::string_view kDeviceNamespace = "\\\\.\\";
  if (name.substr(0, kDeviceNamespace.size()) == kDeviceNamespace) return isComName(name.substr(kDeviceNamespace.size()));
  return isComName(name);
}

}  // namespace fw
