#include "WinDialogs.h"

#include <commdlg.h>

#include <cstdio>
#include <vector>

#include "BoxOverOwner.h"
#include "text/DisplayText.h"
#include "text/Windows1252Literal.h"
#include "wintext/CodePageText.h"
#include "wintext/StandardError.h"

namespace fw::windows {

namespace {

// The longest path the dialogs hand back (their extended-length limit).
constexpr DWORD kPathCapacity = 32768;

// A path goes back as bytes of the ANSI code page, as the program's files
// take it; a name the code page cannot hold would name another file.
std::optional<std::string> ansiPath(const std::wstring& path) {
  BOOL lossy = FALSE;
  const int size = static_cast<int>(path.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, path.data(), size, nullptr, 0, nullptr, &lossy);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, path.data(), size, bytes.data(), length, nullptr, &lossy);
  if (lossy) return std::nullopt;
  return bytes;
}

// A box or file dialog of this thread is answered by its own buttons: a
// question's No (its close box is disabled), else Cancel, else OK.
BOOL CALLBACK answerBox(HWND window, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (!IsWindowVisible(window) || lstrcmpW(className, L"#32770") != 0) return TRUE;
  int button = IDOK;
  if (GetDlgItem(window, IDNO)) button = IDNO;
  else if (GetDlgItem(window, IDCANCEL)) button = IDCANCEL;
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
  return TRUE;
}

}  // namespace

void WinDialogs::dismissAll() {
  dismissed_ = true;
  EnumThreadWindows(GetCurrentThreadId(), answerBox, 0);
}

bool WinDialogs::notShown(std::string_view what) const {
  if (!dismissed_) return false;
  printErrorLine("fernwink: nicht gezeigt, das Programm endet: " + terminalLogLine(what));
  return true;
}

std::wstring WinDialogs::boxText(std::string_view text) {
  const std::wstring wide = wideForDisplay(text);
  std::wstring shown;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L'\r' || wide[i] == L'\n') {
      if (wide[i] == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
      shown += L"\r\n";
    } else {
      shown += wide[i];
    }
  }
  return shown;
}

std::wstring WinDialogs::fileFilter(std::string_view filter) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  while (start <= filter.size()) {
    const std::size_t bar = filter.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
    parts.push_back(wideForDisplay(filter.substr(start, end - start)));
    start = end + 1;
  }
  std::wstring list;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i + 1].empty()) continue;
    list += parts[i].empty() ? parts[i + 1] : parts[i];
    list += L'\0';
    list += parts[i + 1];
    list += L'\0';
  }
  if (!list.empty()) list += L'\0';
  return list;
}

HWND WinDialogs::owner() const {
  if (front_)
    if (HWND front = front_()) return front;
  return owner_;
}

int WinDialogs::box(std::string_view text, UINT kind) {
  if (notShown(text)) return IDNO;
  const HWND over = owner();
  const BoxOverOwner placed(over);
  const int answer = MessageBoxW(over, boxText(text).c_str(), kTitle, kind | MB_SETFOREGROUND);
  if (answer == 0)
    printErrorLine("fernwink: ein Meldungsfenster ließ sich nicht zeigen (Fehler " + std::to_string(GetLastError()) + ")");
  return answer;
}

void WinDialogs::message(std::string_view text) { box(text, MB_OK | MB_ICONINFORMATION); }

// A box closed without an answer counts as No.
bool WinDialogs::confirm(std::string_view text) { return box(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

void WinDialogs::error(std::string_view text) { box(text, MB_OK | MB_ICONERROR); }

std::optional<std::string> WinDialogs::openFile(std::string_view filter) { return chooseFile(filter, false); }

std::optional<std::string> WinDialogs::saveFile(std::string_view filter) { return chooseFile(filter, true); }

// A fresh dialog each time, so that no file name carries over from the
// last use. It never adds an extension or asks about overwriting, both of
// which the program decides itself, and leaves the current folder alone.
// The path is in the ANSI code page, as the KeyMap holds it, and may be
// relative to the working folder, as the file was opened.
void WinDialogs::showFolderOf(std::string_view file) {
  const std::wstring path = wideFromAnsi(std::string(file));
  std::vector<wchar_t> full(kPathCapacity);
  wchar_t* name = nullptr;
  const DWORD length = GetFullPathNameW(path.c_str(), kPathCapacity, full.data(), &name);
  if (length == 0 || length >= kPathCapacity || name == nullptr) return;
  // With its separator, so that a file at a drive's root opens the root.
  folder_.assign(full.data(), static_cast<std::size_t>(name - full.data()));
}

std::optional<std::string> WinDialogs::chooseFile(std::string_view filter, bool forSaving) {
  if (notShown(forSaving ? "ein Dateidialog zum Speichern" : "ein Dateidialog zum Öffnen"_cp1252)) return std::nullopt;
  const std::wstring filters = fileFilter(filter);
  std::vector<wchar_t> path(kPathCapacity, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner();
  dialog.lpstrFilter = filters.empty() ? nullptr : filters.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kPathCapacity;
  dialog.lpstrTitle = kTitle;
  dialog.lpstrInitialDir = folder_.empty() ? nullptr : folder_.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                 (forSaving ? 0 : OFN_FILEMUSTEXIST);
  const BOOL chosen = forSaving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) {
    if (const DWORD failure = CommDlgExtendedError())
      printErrorLine("fernwink: der Dateidialog schlug fehl (Fehler " + std::to_string(failure) + ")");
    return std::nullopt;
  }
  const std::wstring name(path.data());
  folder_ = name.substr(0, dialog.nFileOffset > 0 ? dialog.nFileOffset - 1 : 0);
  if (auto bytes = ansiPath(name)) return bytes;
  printErrorLine("fernwink: ein gewählter Dateiname enthält Zeichen außerhalb der ANSI-Codepage");
  box("Dieser Dateiname enthält Zeichen, die Windows' ANSI-Codepage nicht kennt; Fernwink kann ihn nicht verwenden:\r" +
          bytesFromTyped(name),
      MB_OK | MB_ICONERROR);
  return std::nullopt;
}

}  // namespace fw::windows
