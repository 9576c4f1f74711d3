#pragma once
// Reading and writing a KeyMap list from and to a .kmap file.
#include <string>
#include <string_view>

namespace fw {

class Files;
class KeyMapList;

// Replaces the list's rows by the file's entries. False, with the text of
// the error box in `error`, when the file cannot be read or is no KeyMap
// file; the list is then untouched.
bool LoadListViewToFile(KeyMapList& list, const std::string& path, Files& files, std::string& error);

// The same for bytes already read from `path`.
bool LoadListViewFromBytes(KeyMapList& list, const std::string& path, std::string_view bytes,
                           std::string& error);

// Writes the list's rows to the file, replacing it. False, with the text of
// the error box in `error`, when the file cannot be written or the format
// cannot hold the KeyMap; the old file then stays as it was.
bool SaveListViewToFile(const KeyMapList& list, const std::string& path, Files& files,
                        std::string& error);

}  // namespace fw
