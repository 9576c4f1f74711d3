#include "keymap/KeyMapFileIo.h"

#include "keymap/KeyMapFile.h"
#include "base/KeyMapList.h"
#include "platform/Files.h"
#include "text/OutsideText.h"
#include "text/Windows1252Literal.h"

namespace fw {

bool LoadListViewToFile(KeyMapList& list, const std::string& path, Files& files, std::string& error) {
  std::string reason;
  const auto bytes = files.read(path, kKeyMapFileMostBytes, reason);
  if (!bytes) {
    error = cannotOpenFile(path, reason);
    return false;
  }
  KeyMapFileFault fault;
  if (!LoadListViewFromBytes(list, *bytes, fault)) {
    error = notAKeyMapFile(path, fault);
    return false;
  }
  return true;
}

// The whole file is decoded before the list changes: a file that is not a
// KeyMap (a text, a picture, one cut short) must not replace the one the
// user has, nor reach lastkm.kmap at the next exit.
bool LoadListViewFromBytes(KeyMapList& list, std::string_view bytes, KeyMapFileFault& fault) {
  auto rows = decodeKeyMap(bytes, fault);
  if (!rows) return false;
  list.replaceAll(std::move(*rows));
  return true;
}

std::string notAKeyMapFile(const std::string& path, const KeyMapFileFault& fault, std::string_view more) {
  return withOutsideText("Die Datei \"", path,
                         "\" ist keine gültige KeyMap-Datei ("_cp1252 + describeKeyMapFault(fault) + ")." +
                             std::string(more));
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
