// The installer test's hands and eyes under wine: it reads the installer's
// pages by their window texts, presses their buttons, reads an executable's
// manifest, finds a running installed Fernwink and stands in for one that
// will not close. Texts go to standard output as UTF-8, one a line.
//   installer-driver windows                   prints every window shown
//   installer-driver page TEXT [SECONDS]       waits for a top-level window
//                                              that holds TEXT, prints its texts
//   installer-driver click TEXT BUTTON         presses BUTTON in that window
//   installer-driver answer TEXT               presses OK in the box that holds TEXT
//   installer-driver tick TEXT BOX             ticks the check box BOX there
//   installer-driver manifest EXE              prints EXE's manifest
//   installer-driver running EXE [SECONDS]     waits for a Fernwink window of
//                                              the process of EXE, prints
//                                              "PID ELEVATED PARENT.EXE"
//   installer-driver gone EXE SECONDS          exits 0 once no process of EXE
//                                              has a Fernwink window
//   installer-driver stubborn SECONDS          a Fernwink main window that
//                                              refuses WM_CLOSE, for SECONDS
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const wchar_t* const kFernwinkClass = L"FernwinkForm";

std::string utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::wstring windowText(HWND window) {
  wchar_t text[2048] = {};
  // WM_GETTEXT reaches the controls of another process, GetWindowText not.
  SendMessageTimeoutW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

// A button's text without the "&" of its access key.
std::wstring plain(std::wstring text) {
  std::wstring result;
  for (wchar_t c : text)
    if (c != L'&') result += c;
  return result;
}

struct Found {
  std::wstring text;
  HWND window = nullptr;
};

BOOL CALLBACK childHolds(HWND child, LPARAM data) {
  auto& found = *reinterpret_cast<Found*>(data);
  if (IsWindowVisible(child) && plain(windowText(child)).find(found.text) != std::wstring::npos) {
    found.window = child;
    return FALSE;
  }
  return TRUE;
}

HWND childWith(HWND top, const std::wstring& text) {
  Found found{text};
  EnumChildWindows(top, childHolds, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

BOOL CALLBACK topHolds(HWND top, LPARAM data) {
  auto& found = *reinterpret_cast<Found*>(data);
  if (!IsWindowVisible(top)) return TRUE;
  if (windowText(top).find(found.text) != std::wstring::npos || childWith(top, found.text)) {
    found.window = top;
    return FALSE;
  }
  return TRUE;
}

HWND waitForTop(const std::wstring& text, double seconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  do {
    Found found{text};
    EnumWindows(topHolds, reinterpret_cast<LPARAM>(&found));
    if (found.window) return found.window;
    Sleep(100);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

// A static control that shows an icon holds its resource number as text.
bool shownText(const std::wstring& text) { return !text.empty() && text[0] != 0xFFFF; }

BOOL CALLBACK printChild(HWND child, LPARAM) {
  if (IsWindowVisible(child))
    if (const std::wstring text = windowText(child); shownText(text)) std::printf("%s\n", utf8(text).c_str());
  return TRUE;
}

// Every window on the screen, for a test that finds not the one it waits for.
BOOL CALLBACK printTop(HWND top, LPARAM) {
  if (!IsWindowVisible(top)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(top, className, 64);
  DWORD process = 0;
  GetWindowThreadProcessId(top, &process);
  std::printf("window %s (%s, process %lu):\n", utf8(windowText(top)).c_str(), utf8(className).c_str(), process);
  EnumChildWindows(top, printChild, 0);
  return TRUE;
}

int page(const std::wstring& text, double seconds) {
  const HWND top = waitForTop(text, seconds);
  if (!top) {
    std::fprintf(stderr, "installer-driver: no window holds \"%s\"\n", utf8(text).c_str());
    return 1;
  }
  std::printf("%s\n", utf8(windowText(top)).c_str());
  EnumChildWindows(top, printChild, 0);
  return 0;
}

// A page changes a moment after a button: its control is pressed when it
// is there and enabled.
HWND waitForControl(const std::wstring& text, const std::wstring& control) {
  const ULONGLONG deadline = GetTickCount64() + 20000;
  do {
    if (const HWND top = waitForTop(text, 0))
      if (const HWND found = childWith(top, control); found && IsWindowEnabled(found)) return found;
    Sleep(100);
  } while (GetTickCount64() < deadline);
  std::fprintf(stderr, "installer-driver: no \"%s\" in the window that holds \"%s\"\n", utf8(control).c_str(),
               utf8(text).c_str());
  return nullptr;
}

int click(const std::wstring& text, const std::wstring& button) {
  const HWND found = waitForControl(text, button);
  if (!found) return 1;
  PostMessageW(found, BM_CLICK, 0, 0);
  return 0;
}

// A box's OK, whatever the language calls it.
int answer(const std::wstring& text) {
  const HWND top = waitForTop(text, 20);
  if (!top) return 1;
  PostMessageW(top, WM_COMMAND, IDOK, 0);
  return 0;
}

int tick(const std::wstring& text, const std::wstring& box) {
  const HWND found = waitForControl(text, box);
  if (!found) return 1;
  if (SendMessageW(found, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageW(found, BM_CLICK, 0, 0);
  return SendMessageW(found, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
}

int manifest(const std::wstring& path) {
  const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) {
    std::fprintf(stderr, "installer-driver: cannot read %s (error %lu)\n", utf8(path).c_str(), GetLastError());
    return 1;
  }
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (!resource) {
    std::fprintf(stderr, "installer-driver: %s has no manifest\n", utf8(path).c_str());
    return 1;
  }
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  std::fwrite(bytes, 1, SizeofResource(module, resource), stdout);
  std::printf("\n");
  return 0;
}

std::wstring imageOf(DWORD process) {
  const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (!handle) return {};
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = MAX_PATH * 2;
  if (!QueryFullProcessImageNameW(handle, 0, path, &size)) path[0] = 0;
  CloseHandle(handle);
  return path;
}

// The file name of the program that started PROCESS.
std::wstring parentOf(DWORD process) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == process) parent = entry.th32ParentProcessID;
  std::wstring name;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && parent; more = Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == parent) name = entry.szExeFile;
  CloseHandle(snapshot);
  return name.empty() ? L"-" : name;
}

bool elevated(DWORD process) {
  const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  HANDLE token = nullptr;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool known = handle && OpenProcessToken(handle, TOKEN_QUERY, &token) &&
                     GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
  if (token) CloseHandle(token);
  if (handle) CloseHandle(handle);
  return known && elevation.TokenIsElevated;
}

// The process of EXE that shows a Fernwink main window, or 0.
DWORD fernwinkOf(const std::wstring& exe) {
  for (HWND window = FindWindowExW(nullptr, nullptr, kFernwinkClass, nullptr); window;
       window = FindWindowExW(nullptr, window, kFernwinkClass, nullptr)) {
    // The main window: the popup and the clock have no owner either, but no caption.
    if (GetWindow(window, GW_OWNER) || (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) continue;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (lstrcmpiW(imageOf(process).c_str(), exe.c_str()) == 0) return process;
  }
  return 0;
}

int running(const std::wstring& exe, double seconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  do {
    if (const DWORD process = fernwinkOf(exe)) {
      std::printf("%lu %d %s\n", process, elevated(process) ? 1 : 0, utf8(parentOf(process)).c_str());
      return 0;
    }
    Sleep(100);
  } while (GetTickCount64() < deadline);
  return 1;
}

int gone(const std::wstring& exe, double seconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  while (fernwinkOf(exe)) {
    if (GetTickCount64() > deadline) return 1;
    Sleep(100);
  }
  return 0;
}

LRESULT CALLBACK refusesClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_QUERYENDSESSION) return message == WM_QUERYENDSESSION ? FALSE : 0;
  if (message == WM_ENDSESSION) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

// A Fernwink that does not close when asked: its window stays, as the
// program's would with a box the user has not answered.
int stubborn(double seconds) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = refusesClose;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kFernwinkClass;
  RegisterClassExW(&wc);
  const HWND window = CreateWindowExW(0, kFernwinkClass, L"Fernwink", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                      nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  SetTimer(window, 1, static_cast<UINT>(seconds * 1000), nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) break;
    DispatchMessageW(&msg);
  }
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: installer-driver windows | page TEXT [SECONDS] | click TEXT BUTTON | answer TEXT | tick TEXT BOX | manifest EXE |"
               " running EXE [SECONDS] | gone EXE SECONDS | stubborn SECONDS\n");
  return 2;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arg(args, args + count);
  if (count < 2 || (count < 3 && arg[1] != L"windows")) return usage();
  const std::wstring& command = arg[1];
  const auto seconds = [&](int at, double otherwise) {
    return count > at ? std::atof(utf8(arg[at]).c_str()) : otherwise;
  };
  if (command == L"windows") return EnumWindows(printTop, 0) ? 0 : 1;
  if (command == L"page") return page(arg[2], seconds(3, 30));
  if (command == L"click" && count == 4) return click(arg[2], plain(arg[3]));
  if (command == L"answer") return answer(arg[2]);
  if (command == L"tick" && count == 4) return tick(arg[2], plain(arg[3]));
  if (command == L"manifest") return manifest(arg[2]);
  if (command == L"running") return running(arg[2], seconds(3, 30));
  if (command == L"gone" && count == 4) return gone(arg[2], seconds(3, 30));
  if (command == L"stubborn") return stubborn(seconds(2, 60));
  return usage();
}
