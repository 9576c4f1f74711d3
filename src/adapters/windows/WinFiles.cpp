#include "windows/WinFiles.h"

#include <windows.h>

#include <random>

#include "portable/ReadRefusals.h"
#include "portable/TemporaryFiles.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"
#include "wintext/CodePageText.h"

namespace fw::windows {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Where the folder part of `path` ends: after its last separator, or after
// a drive's colon ("C:name" lies in drive C's current folder).
std::size_t folderEnd(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1])) return i;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

// The folder of `path` as a prefix to put a name after ("" for the current
// folder).
std::string folderPrefixOf(const std::string& path) { return path.substr(0, folderEnd(path)); }
std::string fileNameOf(const std::string& path) { return path.substr(folderEnd(path)); }

struct Handle {
  HANDLE value;
  explicit Handle(HANDLE h) : value(h) {}
  ~Handle() {
    if (valid()) CloseHandle(value);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return value != INVALID_HANDLE_VALUE; }
  // Closes now, telling whether the close went through.
  bool close() {
    const bool closed = CloseHandle(value) != 0;
    value = INVALID_HANDLE_VALUE;
    return closed;
  }
};

bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    constexpr std::size_t kMostAtOnce = 1u << 30;
    const DWORD chunk = static_cast<DWORD>(bytes.size() < kMostAtOnce ? bytes.size() : kMostAtOnce);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A new temporary file beside the target, made by this write alone
// (CREATE_NEW: a name already taken is tried again with another).
std::wstring createTemporary(const std::string& path, Handle& file, DWORD& error) {
  static std::mt19937 random{std::random_device{}()};
  const std::string stem = folderPrefixOf(path) + portable::temporaryPrefixFor(fileNameOf(path));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = wideFromAnsi(stem + portable::randomTemporaryPart(random));
    file.value = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.valid()) return name;
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

std::chrono::seconds sinceWritten(const FILETIME& written, const FILETIME& now) {
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  const unsigned long long a = ticks(written), b = ticks(now);
  // FILETIME counts 100 ns; a file stamped in the future is fresh.
  return std::chrono::seconds(b > a ? static_cast<long long>((b - a) / 10000000ull) : 0);
}

// The temporary files in `folderPrefix` whose name starts with `prefix`.
void removeStaleTemps(const std::string& folderPrefix, const std::string& prefix) {
  WIN32_FIND_DATAW found;
  const std::wstring folder = wideFromAnsi(folderPrefix);
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = ansiFromWide(found.cFileName);
    if (portable::isTemporaryName(name, prefix) && portable::isStale(sinceWritten(found.ftLastWriteTime, now)))
      DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Windows refuses to move a file over one marked read-only; wine's move,
// on a POSIX rename, does not. Asked first, the mark is kept on both.
bool markedReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// A file that grows while it is read is still cut at the cap: what is
// read counts, not the size asked first.
std::optional<std::string> readDiskFile(HANDLE file, std::size_t mostBytes, std::string& reason) {
  if (GetFileType(file) != FILE_TYPE_DISK) {
    reason = portable::kNotARegularFile;
    return std::nullopt;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    reason = systemErrorText(GetLastError());
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(size.QuadPart) > mostBytes) {
    reason = portable::kFileTooLarge;
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    // One byte past the cap is enough to know the file is too large.
    const std::size_t left = mostBytes - content.size();
    const DWORD want = static_cast<DWORD>(left < sizeof buffer ? left + 1 : sizeof buffer);
    DWORD got = 0;
    if (!ReadFile(file, buffer, want, &got, nullptr)) {
      reason = systemErrorText(GetLastError());
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, got);
    if (content.size() > mostBytes) {
      reason = portable::kFileTooLarge;
      return std::nullopt;
    }
  }
  return content;
}

}  // namespace

// A device (a COM port, CON) or a pipe is opened, but its type tells it
// from a file on a disk before anything is read.
std::optional<std::string> WinFiles::read(const std::string& path, std::size_t mostBytes, std::string& reason) {
  Handle file(CreateFileW(wideFromAnsi(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    reason = systemErrorText(GetLastError());
    return std::nullopt;
  }
  return readDiskFile(file.value, mostBytes, reason);
}

bool WinFiles::write(const std::string& path, std::string_view bytes, std::string& reason) {
  const std::wstring target = wideFromAnsi(path);
  if (markedReadOnly(target)) {
    reason = systemErrorText(ERROR_ACCESS_DENIED);
    return false;
  }
  Handle file(INVALID_HANDLE_VALUE);
  DWORD error = ERROR_FILE_EXISTS;
  const std::wstring temp = createTemporary(path, file, error);
  if (!file.valid()) {
    reason = systemErrorText(error);
    return false;
  }
  const bool written = writeAll(file.value, bytes) && FlushFileBuffers(file.value);
  error = GetLastError();
  if (!file.close() || !written) {
    reason = systemErrorText(written ? GetLastError() : error);
    DeleteFileW(temp.c_str());
    return false;
  }
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    reason = systemErrorText(GetLastError());
    DeleteFileW(temp.c_str());
    return false;
  }
  removeStaleTemps(folderPrefixOf(path), portable::temporaryPrefixFor(fileNameOf(path)));
  return true;
}

// Any ".NAME.fernwink-XXXXXX": a file not written again in this run would
// keep its leftovers for ever.
void removeStaleTemporaries(const std::string& folder) {
  std::string prefix = folder;
  if (!prefix.empty() && !isSeparator(prefix.back())) prefix += '\\';
  removeStaleTemps(prefix, ".");
}

std::string folderUnwritableReason(const std::string& folder) {
  const std::wstring probe =
      wideFromAnsi(folder) + L"\\.fernwink-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return withSystemMessage("eine Datei lässt sich dort nicht anlegen"_cp1252, systemErrorText(GetLastError()));
  CloseHandle(file);
  return {};
}

}  // namespace fw::windows
