#pragma once
// Opens what a KeyMap names with ShellExecuteW and the verb "open": the
// whole path is the file (a program is started, a document or folder
// opened with its handler, an address with the browser), with no
// parameters and no working folder, shown normally. Nothing passes a
// command interpreter, so nothing in the path is read as a command.
// A failure is a log line with the reason.
#include <windows.h>

#include <string>

#include "platform/Shell.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

// ShellExecute's result below 33 in words: "Datei nicht gefunden (2)".
std::string shellExecuteErrorText(INT_PTR result, DWORD lastError);

class ShellExecuteShell : public Shell {
 public:
  static constexpr char kService[] = "Programmstart";

  // `owner`: the window that owns any box the shell shows; none for none.
  explicit ShellExecuteShell(ServiceReporter& reporter, HWND owner = nullptr);
  ~ShellExecuteShell() override;
  ShellExecuteShell(const ShellExecuteShell&) = delete;
  ShellExecuteShell& operator=(const ShellExecuteShell&) = delete;

  void open(std::string_view target) override;

 private:
  ServiceReporter& reporter_;
  HWND owner_;
  bool comStarted_ = false;
};

}  // namespace fw::windows
