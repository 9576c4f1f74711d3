#pragma once
// Reading and writing a KeyMap list from and to a .kmap file.
#include <string>
#include <string_view>

namespace fw {

class Files;
class KeyMapList;
struct KeyMapFileFault;

// Replaces the list's rows by the file's entries. False, with the text of
// the error box in `error`, when the file cannot be read or is no KeyMap
// file; the list is then untouched.
bool LoadListViewToFile(KeyMapList& list, const std::string& path, Files& files, std::string& error);

// Replaces the list's rows by the entries of a file's bytes. False, with
// what is wrong in `fault`, when they are no KeyMap file; the list is then
// untouched.
bool LoadListViewFromBytes(KeyMapList& list, std::string_view bytes, KeyMapFileFault& fault);

// The text of the error box for a file that is no KeyMap: it names the file
// and says what is wrong; `more` (Windows-1252) follows.
std::string notAKeyMapFile(const std::string& path, const KeyMapFileFault& fault, std::string_view more = {});

// Writes the list's rows to the file, replacing it. False, with the text of
// the error box in `error`, when the file cannot be written or the format
// cannot hold the KeyMap; the old file then stays as it was.
bool SaveListViewToFile(const KeyMapList& list, const std::string& path, Files& files,
                        std::string& error);

}  // namespace fw
