#include "SingleInstance.h"

#include <cstdio>

#include "wintext/CodePageText.h"
#include "wintext/StandardError.h"

namespace fw::windesktop {

namespace {

// The handle shared between the instances of a folder: a window handle's
// value fits 64 bits on every Windows.
struct SharedWindow {
  unsigned long long window;
};

// The lock is on a byte far past the handle the file holds: a locked range
// cannot be read by others, the handle must be.
constexpr DWORD kLockedByteHigh = 1;

OVERLAPPED lockedByte() {
  OVERLAPPED at{};
  at.Offset = 0;
  at.OffsetHigh = kLockedByteHigh;
  return at;
}

HANDLE openLockFile(const std::wstring& path, DWORD access, DWORD disposition) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

HWND windowIn(HANDLE file) {
  SharedWindow shared{};
  DWORD read = 0;
  OVERLAPPED start{};
  if (!ReadFile(file, &shared, sizeof shared, &read, &start) || read != sizeof shared) return nullptr;
  return reinterpret_cast<HWND>(shared.window);
}

}  // namespace

std::wstring instanceName(const std::string& folder) {
  std::wstring wide = windows::wideFromAnsi(folder);
  CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  for (wchar_t& c : wide)
    if (c == L'\\') c = L'/';
  while (wide.size() > 1 && wide.back() == L'/') wide.pop_back();
  return L"Local\\Fernwink:" + wide;
}

SingleInstance::SingleInstance(const std::string& folder)
    : name_(instanceName(folder)), lockPath_(windows::wideFromAnsi(folder + "\\" + kLockFileName)) {
  switch (claimLockFile()) {
    case Claim::Held: claimed_ = true; break;
    case Claim::Taken: claimed_ = false; break;
    case Claim::Unusable: claimMutex(); break;
  }
}

// A folder the user may not write still locks through a lock file that is
// already there, read only.
SingleInstance::Claim SingleInstance::claimLockFile() {
  lockWritable_ = true;
  HANDLE file = openLockFile(lockPath_, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  DWORD error = GetLastError();
  if (file == INVALID_HANDLE_VALUE) {
    lockWritable_ = false;
    file = openLockFile(lockPath_, GENERIC_READ, OPEN_EXISTING);
  }
  if (file == INVALID_HANDLE_VALUE) {
    folderLockProblem_ = windows::ansiFromWide(lockPath_) + ": " + windows::systemErrorText(error);
    return Claim::Unusable;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    folderLockProblem_ = windows::ansiFromWide(lockPath_) + ": keine gew\xF6hnliche Datei";
    return Claim::Unusable;
  }
  OVERLAPPED at = lockedByte();
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
      // The running one's window, read while the file is open.
      lockFile_ = file;
      return Claim::Taken;
    }
    CloseHandle(file);
    folderLockProblem_ = windows::ansiFromWide(lockPath_) + ": " + windows::systemErrorText(error);
    return Claim::Unusable;
  }
  lockFile_ = file;
  return Claim::Held;
}

void SingleInstance::claimMutex() {
  mutex_ = CreateMutexW(nullptr, TRUE, name_.c_str());
  const DWORD error = GetLastError();
  if (!mutex_) {
    // No mutex to be had (a name the system refuses): run alone rather
    // than not at all, and say so.
    folderLockProblem_ += "; auch kein Mutex: " + windows::systemErrorText(error) + "; Fernwink startet ohne Sperre";
    claimed_ = true;
    return;
  }
  folderLockProblem_ += "; gesperrt wird mit einem Mutex dieser Sitzung";
  claimed_ = error != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (shared_) CloseHandle(shared_);
  if (lockFile_ != INVALID_HANDLE_VALUE) {
    if (claimed_) {
      OVERLAPPED at = lockedByte();
      UnlockFileEx(lockFile_, 0, 1, 0, &at);
    }
    CloseHandle(lockFile_);
  }
  if (mutex_) {
    if (claimed_) ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}

UINT SingleInstance::raiseMessage() {
  static const UINT message = RegisterWindowMessageW(L"Fernwink.ShowMainWindow");
  return message;
}

void SingleInstance::publish(HWND mainWindow) {
  const SharedWindow window{reinterpret_cast<unsigned long long>(mainWindow)};
  if (lockFile_ != INVALID_HANDLE_VALUE && lockWritable_) {
    DWORD written = 0;
    OVERLAPPED start{};
    if (!WriteFile(lockFile_, &window, sizeof window, &written, &start) || written != sizeof window)
      windows::printErrorLine("fernwink: ein späterer Start, der den Ordner anders schreibt, findet dieses Fenster "
                              "nicht (Fehler " + std::to_string(GetLastError()) + ")");
  }
  const std::wstring name = name_ + L":window";
  shared_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedWindow), name.c_str());
  if (!shared_) {
    windows::printErrorLine("fernwink: ein späterer Start findet dieses Fenster nicht (Fehler " +
                            std::to_string(GetLastError()) + ")");
    return;
  }
  if (auto* view = static_cast<SharedWindow*>(MapViewOfFile(shared_, FILE_MAP_WRITE, 0, 0, sizeof(SharedWindow)))) {
    *view = window;
    UnmapViewOfFile(view);
  }
}

// The lock file's handle first: it names the window whatever the spelling
// of the folder.
HWND SingleInstance::runningWindow() const {
  if (lockFile_ != INVALID_HANDLE_VALUE)
    if (const HWND window = windowIn(lockFile_); window && IsWindow(window)) return window;
  const std::wstring name = name_ + L":window";
  HANDLE shared = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
  if (!shared) return nullptr;
  HWND window = nullptr;
  if (auto* view = static_cast<SharedWindow*>(MapViewOfFile(shared, FILE_MAP_READ, 0, 0, sizeof(SharedWindow)))) {
    window = reinterpret_cast<HWND>(view->window);
    UnmapViewOfFile(view);
  }
  CloseHandle(shared);
  return window && IsWindow(window) ? window : nullptr;
}

bool SingleInstance::raiseRunning() {
  const HWND window = runningWindow();
  if (!window) return false;
  // The running one may bring its window to the front only when this one,
  // which the user just started, lets it.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  return PostMessageW(window, raiseMessage(), 0, 0) != 0;
}

}  // namespace fw::windesktop
