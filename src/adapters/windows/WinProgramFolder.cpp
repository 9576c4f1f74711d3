#include "windows/WinProgramFolder.h"

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <random>

#include "portable/TemporaryFiles.h"
#include "wintext/CodePageText.h"

namespace fw::windows {

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\" keeps its separator: without it, it names drive C's current folder.
std::wstring withoutTrailingSeparators(std::wstring folder) {
  while (folder.size() > 1 && isSeparator(folder.back()) && !(folder.size() == 3 && folder[1] == L':'))
    folder.pop_back();
  return folder;
}

std::wstring variable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

std::wstring roamingAppData() {
  std::wstring folder = variable(L"APPDATA");
  if (!folder.empty()) return folder;
  wchar_t* known = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  return folder;
}

std::wstring folderOf(const std::wstring& path) {
  const auto end = path.find_last_of(L"\\/");
  return end == std::wstring::npos ? std::wstring(L".") : path.substr(0, end);
}

std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The user's own settings folder, made when it is not there yet.
std::string appDataFolder(const std::string& appData) {
  const std::wstring folder = withoutTrailingSeparators(wideFromAnsi(appData)) + L"\\Fernwink";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(folder), error);
  return ansiPath(folder);
}

}  // namespace

std::string ansiPath(const std::wstring& path) {
  BOOL lossy = FALSE;
  const int size = static_cast<int>(path.size());
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), size, nullptr, 0, nullptr, &lossy);
  if (!lossy) return ansiFromWide(path);
  std::wstring shortPath(32768, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  if (length == 0 || length >= shortPath.size()) return ansiFromWide(path);
  shortPath.resize(length);
  return ansiFromWide(shortPath);
}

bool canMakeFilesIn(const std::string& folder) {
  static std::mt19937 random{std::random_device{}()};
  // Named as a left-over of a cut-off write, so that a probe a crash left
  // behind goes with the next start's clean-up.
  const std::wstring probe = withoutTrailingSeparators(wideFromAnsi(folder)) + L"\\" +
                             wideFromAnsi(portable::temporaryPrefixFor("probe") + portable::randomTemporaryPart(random));
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string executablePath() { return ansiPath(modulePath()); }

std::string programFolder(const FolderSources& s) {
  if (!s.fernwinkHome.empty()) return ansiFromWide(withoutTrailingSeparators(wideFromAnsi(s.fernwinkHome)));
  if (!s.executableFolder.empty() && canMakeFilesIn(s.executableFolder)) return s.executableFolder;
  return appDataFolder(s.appData);
}

std::string takeFolderOption(std::vector<std::string>& args) {
  const std::string withValue = std::string(kFolderOption) + "=";
  std::string folder;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == kFolderOption && i + 1 < args.size()) {
      folder = args[++i];
    } else if (args[i].rfind(withValue, 0) == 0) {
      folder = args[i].substr(withValue.size());
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return folder;
}

namespace {

std::string chosenFolder(const std::string& folderOption) {
  return folderOption.empty() ? ansiFromWide(variable(L"FERNWINK_HOME")) : folderOption;
}

}  // namespace

std::string programFolder(const std::string& folderOption) {
  return programFolder({chosenFolder(folderOption), ansiPath(folderOf(modulePath())), ansiPath(roamingAppData())});
}

std::string chosenFolderForLogon(const std::string& folderOption) {
  const std::string chosen = chosenFolder(folderOption);
  if (chosen.empty()) return {};
  const std::wstring wide = wideFromAnsi(chosen);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return ansiFromWide(withoutTrailingSeparators(wide));
  full.resize(length);
  return ansiFromWide(withoutTrailingSeparators(full));
}

std::wstring documentsFolder() {
  std::wstring folder;
  wchar_t* known = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  return folder;
}

}  // namespace fw::windows
