#pragma once
// Reading and writing a KeyMap list from and to a .kmap file.
#include <string>

namespace fw {

class Files;
class KeyMapList;

// Replaces the list's rows by the file's entries. False, with the text of
// the error box in `error`, when the file cannot be read; the list is then
// untouched.
bool LoadListViewToFile(KeyMapList& list, const std::string& path, Files& files, std::string& error);

// Writes the list's rows to the file, replacing it. False, with the text of
// the error box in `error`, when the file cannot be written or the format
// cannot hold the KeyMap; the old file then stays as it was.
bool SaveListViewToFile(const KeyMapList& list, const std::string& path, Files& files,
                        std::string& error);

}  // namespace fw
