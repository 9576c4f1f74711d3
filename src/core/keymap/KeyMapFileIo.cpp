#include "keymap/KeyMapFileIo.h"

#include "keymap/KeyMapFile.h"
#include "base/KeyMapList.h"
#include "platform/Files.h"

namespace fw {

bool LoadListViewToFile(KeyMapList& list, const std::string& path, Files& files, std::string& error) {
  std::string reason;
  const auto bytes = files.read(path, reason);
  if (!bytes) {
    error = cannotOpenFile(path, reason);
    return false;
  }
  list.replaceAll(decodeKeyMap(*bytes));
  return true;
}

bool SaveListViewToFile(const KeyMapList& list, const std::string& path, Files& files,
                        std::string& error) {
  std::string problem;
  const auto bytes = encodeKeyMap(list.rows(), problem);
  if (!bytes) {
    error = problem;
    return false;
  }
  std::string reason;
  if (!files.write(path, *bytes, reason)) {
    error = cannotCreateFile(path, reason);
    return false;
  }
  return true;
}

}  // namespace fw
