#pragma once
// The folder of config.ini, lastkm.kmap and logfile.txt on Windows: the
// folder of the program's --folder option when given, else FERNWINK_HOME
// when set; else the running executable's folder when files can be made
// there (a program unpacked by the user); else, for a program installed
// where the user may not write (Program Files), %APPDATA%\Fernwink, made
// when missing. Folders come as bytes in the ANSI code page, as the core
// holds paths.
#include <string>
#include <vector>

namespace fw::windows {

// The option that names the program's folder: "--folder FOLDER" or
// "--folder=FOLDER". The start at logon names the folder this way, since a
// Run value sets no environment variable.
inline constexpr const char* kFolderOption = "--folder";

// The option's folder, taken out of `args` (which keep the rest in their
// order); empty when the option is not there. The last one wins.
std::string takeFolderOption(std::vector<std::string>& args);

std::string programFolder(const std::string& folderOption = {});

// The folder the user chose for this start (the option's, else
// FERNWINK_HOME), as an absolute folder, for a start at logon from another
// current folder; empty when the user chose none.
std::string chosenFolderForLogon(const std::string& folderOption);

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
