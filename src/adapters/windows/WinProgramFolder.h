#pragma once
// The folder of config.ini, lastkm.kmap and logfile.txt on Windows:
// FERNWINK_HOME when set; else the running executable's folder when files
// can be made there (a program unpacked by the user); else, for a program
// installed where the user may not write (Program Files),
// %APPDATA%\Fernwink, made when missing. Folders come as bytes in the ANSI
// code page, as the core holds paths.
#include <string>

namespace fw::windows {

std::string programFolder();

// The same rule on given values, for tests.
struct FolderSources {
  std::string fernwinkHome;
  std::string executableFolder;
  std::string appData;
};
std::string programFolder(const FolderSources& sources);

// Whether a file can be made in `folder`, tried by making one (the
// read-only attribute of a folder says nothing on Windows; its access list
// decides).
bool canMakeFilesIn(const std::string& folder);

// The user's documents folder; empty when the system names none.
std::wstring documentsFolder();

// The running executable's full path (GetModuleFileNameW).
std::string executablePath();

// A wide path as ANSI bytes; where the ANSI code page cannot spell a
// character of it, its short (8.3) form, which it can.
std::string ansiPath(const std::wstring& path);

}  // namespace fw::windows
