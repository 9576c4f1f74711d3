#include "SameReasons.h"

#include <filesystem>

namespace fw::scenario {

namespace {

namespace fs = std::filesystem;

// The words are the POSIX system's (strerror), as the scripts have them.
constexpr const char* kMissing = "No such file or directory";
constexpr const char* kFolder = "Is a directory";

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

}  // namespace

std::optional<std::string> sameReasonForRead(const std::string& path) {
  try {
    std::error_code error;
    const fs::path file(path);
    if (fs::is_directory(file, error)) return kFolder;
    if (!fs::exists(file, error)) return kMissing;
  } catch (const std::exception&) {
    // A name the system's paths cannot hold keeps the system's reason.
  }
  return std::nullopt;
}

std::optional<std::string> sameReasonForWrite(const std::string& path) {
  try {
    std::error_code error;
    const fs::path file(path);
    if (fs::is_directory(file, error)) return kFolder;
    if (!fs::is_directory(folderOf(file), error)) return kMissing;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<std::string> SameReasons::read(const std::string& path, std::size_t mostBytes, std::string& reason) {
  auto bytes = system_.read(path, mostBytes, reason);
  if (!bytes) reason = sameReasonForRead(path).value_or(reason);
  return bytes;
}

bool SameReasons::write(const std::string& path, std::string_view bytes, std::string& reason) {
  if (system_.write(path, bytes, reason)) return true;
  reason = sameReasonForWrite(path).value_or(reason);
  return false;
}

}  // namespace fw::scenario
