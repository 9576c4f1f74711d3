#include "SingleInstance.h"

#include <cstdio>

#include "wintext/CodePageText.h"

namespace fw::windesktop {

namespace {

// The handle shared between the instances of a folder: a window handle's
// value fits 64 bits on every Windows.
struct SharedWindow {
  unsigned long long window;
};

}  // namespace

std::wstring instanceName(const std::string& folder) {
  std::wstring wide = windows::wideFromAnsi(folder);
  CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  for (wchar_t& c : wide)
    if (c == L'\\') c = L'/';
  while (wide.size() > 1 && wide.back() == L'/') wide.pop_back();
  return L"Local\\Fernwink:" + wide;
}

SingleInstance::SingleInstance(const std::string& folder) : name_(instanceName(folder)) {
  mutex_ = CreateMutexW(nullptr, TRUE, name_.c_str());
  const DWORD error = GetLastError();
  if (!mutex_) {
    // No mutex to be had (a name the system refuses): run alone rather
    // than not at all, and say so.
    std::fprintf(stderr, "fernwink: keine Sperre für den Ordner (Fehler %lu); läuft ohne sie\n",
                 static_cast<unsigned long>(error));
    claimed_ = true;
    return;
  }
  claimed_ = error != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (shared_) CloseHandle(shared_);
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
  const std::wstring name = name_ + L":window";
  shared_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedWindow), name.c_str());
  if (!shared_) {
    std::fprintf(stderr, "fernwink: ein späterer Start findet dieses Fenster nicht (Fehler %lu)\n",
                 static_cast<unsigned long>(GetLastError()));
    return;
  }
  if (auto* view = static_cast<SharedWindow*>(MapViewOfFile(shared_, FILE_MAP_WRITE, 0, 0, sizeof(SharedWindow)))) {
    view->window = reinterpret_cast<unsigned long long>(mainWindow);
    UnmapViewOfFile(view);
  }
}

bool SingleInstance::raiseRunning() {
  const std::wstring name = name_ + L":window";
  HANDLE shared = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
  if (!shared) return false;
  HWND window = nullptr;
  if (auto* view = static_cast<SharedWindow*>(MapViewOfFile(shared, FILE_MAP_READ, 0, 0, sizeof(SharedWindow)))) {
    window = reinterpret_cast<HWND>(view->window);
    UnmapViewOfFile(view);
  }
  CloseHandle(shared);
  if (!window || !IsWindow(window)) return false;
  // The running one may bring its window to the front only when this one,
  // which the user just started, lets it.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  return PostMessageW(window, raiseMessage(), 0, 0) != 0;
}

}  // namespace fw::windesktop
