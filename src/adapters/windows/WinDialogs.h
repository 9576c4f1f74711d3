#pragma once
// Message boxes and file dialogs on the system's own: MessageBoxW with the
// main window as owner, centred over it, GetOpenFileNameW and GetSaveFileNameW. Each runs
// the system's modal loop, which goes on dispatching the thread's other
// messages, so timers keep ticking while a box is open.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/Dialogs.h"

namespace fw::windows {

class WinDialogs : public Dialogs {
 public:
  static constexpr const wchar_t* kTitle = L"Fernwink";

  // The window the boxes belong to (the main window); none by default.
  void setOwner(HWND owner) { owner_ = owner; }
  // Asked at each box: the window the user is working in (a dialog over
  // the main window). It owns the box, so that the box disables and, once
  // closed, enables and activates that window, never the one the program
  // keeps disabled behind it; nullptr: the main window.
  void setWindowInFront(std::function<HWND()> front) { front_ = std::move(front); }
  // Where a file dialog opens before any file was chosen: a folder the
  // user can write (the program's, where the last KeyMap is, else the
  // documents), not Program Files, where saving fails. Later dialogs open
  // where the last file was chosen.
  void setStartFolder(std::wstring folder) { folder_ = std::move(folder); }
  void showFolderOf(std::string_view file) override;

  void message(std::string_view text) override;
  bool confirm(std::string_view text) override;
  std::optional<std::string> openFile(std::string_view filter) override;
  std::optional<std::string> saveFile(std::string_view filter) override;
  void error(std::string_view text) override;
  // Answers the boxes and dialogs open on this thread (No, else Cancel,
  // else OK); what is asked afterwards goes to standard error instead.
  void dismissAll() override;

  // "KeyMaps|*.kmap" as the dialogs take it: each description and its
  // patterns ended by a NUL, the list by another; empty for no filter.
  static std::wstring fileFilter(std::string_view filter);
  // The core breaks a message's lines with a lone carriage return.
  static std::wstring boxText(std::string_view text);

 private:
  int box(std::string_view text, UINT kind);
  std::optional<std::string> chooseFile(std::string_view filter, bool forSaving);
  // True, with a line on standard error, when nothing may be shown any more.
  bool notShown(std::string_view what) const;
  HWND owner() const;

  HWND owner_ = nullptr;
  std::function<HWND()> front_;
  std::wstring folder_;
  bool dismissed_ = false;
};

}  // namespace fw::windows
