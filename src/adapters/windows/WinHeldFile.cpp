#include "WinHeldFile.h"

#include <windows.h>

#include "text/Windows1252Literal.h"
#include "wintext/CodePageText.h"

namespace fw::windows {

namespace {

std::string lastError() { return systemErrorText(GetLastError()); }

bool writeAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

std::optional<std::string> readCapped(HANDLE file, std::string& reason) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    return reason = "keine gewöhnliche Datei"_cp1252, std::nullopt;
  std::string bytes(portable::kHeldFileCap + 1, '\0');
  DWORD got = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr))
    return reason = lastError(), std::nullopt;
  if (got > portable::kHeldFileCap)
    return reason = "größer als "_cp1252 + std::to_string(portable::kHeldFileCap) + " Bytes", std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace

WinHeldFile::WinHeldFile(std::wstring path) : path_(std::move(path)), name_(ansiFromWide(path_)) {}

std::optional<std::string> WinHeldFile::read(std::string& reason) {
  reason.clear();
  const HANDLE file = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) reason = systemErrorText(error);
    return std::nullopt;
  }
  std::optional<std::string> bytes = readCapped(file, reason);
  CloseHandle(file);
  return bytes;
}

bool WinHeldFile::write(std::string_view bytes, std::string& reason) {
  const std::wstring folder = path_.substr(0, path_.find_last_of(L'\\'));
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return reason = lastError(), false;
  const std::wstring temporary = path_ + L".new";
  const HANDLE file =
      CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return reason = lastError(), false;
  const bool written = writeAll(file, bytes);
  const DWORD writeError = GetLastError();
  CloseHandle(file);
  if (!written || !MoveFileExW(temporary.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    reason = systemErrorText(written ? GetLastError() : writeError);
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool WinHeldFile::remove(std::string& reason) {
  if (DeleteFileW(path_.c_str())) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  reason = systemErrorText(error);
  return false;
}

std::unique_ptr<WinHeldFile> heldFileIn(const std::string& programFolder, const std::string& what) {
  wchar_t temporary[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  if (length == 0 || length > MAX_PATH || programFolder.empty()) return nullptr;
  // Two spellings of one folder are one program (it runs once a folder).
  char full[MAX_PATH];
  const DWORD fullLength = GetFullPathNameA(programFolder.c_str(), MAX_PATH, full, nullptr);
  std::string folder = fullLength > 0 && fullLength < MAX_PATH ? std::string(full, fullLength) : programFolder;
  CharLowerBuffA(folder.data(), static_cast<DWORD>(folder.size()));
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return std::make_unique<WinHeldFile>(std::wstring(temporary, length) + L"Fernwink\\" + std::to_wstring(session) +
                                       L"-" + wideFromAnsi(portable::folderKey(folder)) + L"." + wideFromAnsi(what));
}

}  // namespace fw::windows
