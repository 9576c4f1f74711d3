#pragma once
// How the system the program runs on names its files and its serial
// devices. The assembly picks the rules of its system; the core stays free
// of OS headers and asks these rules wherever it splits or joins a path or
// tells a device name from any other text.
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class PathRules {
 public:
  // POSIX: "/" separates folders; devices are paths ("/dev/rfcomm0").
  static PathRules posix() { return PathRules(false); }
  // Windows: "\" and "/" separate folders, "C:" starts a drive; devices are
  // COM names ("COM4", "\\.\COM10").
  static PathRules windows() { return PathRules(true); }

  // What the system puts between a folder and a file in it.
  char separator() const { return windows_ ? '\\' : '/'; }
  // `fileName` in `folder`, joined with the system's separator.
  std::string join(std::string_view folder, std::string_view fileName) const;
  // What follows the folder part of `path`.
  std::string_view fileNamePart(std::string_view path) const;
  // What follows `folder` and one of the system's separators in `path`;
  // nothing for a path outside the folder.
  std::optional<std::string_view> nameInFolder(std::string_view folder, std::string_view path) const;
  // Whether `name` names a serial device the system may have although its
  // port list does not show it: a device path, or a COM name.
  bool isDeviceName(std::string_view name) const;

 private:
  explicit PathRules(bool windows) : windows_(windows) {}
  bool windows_;
};

}  // namespace fw
