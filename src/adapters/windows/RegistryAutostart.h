#pragma once
// The program's start at logon as the string value "Fernwink" under the
// current user's Software\Microsoft\Windows\CurrentVersion\Run, holding the
// entry's command line (the quoted executable path, a blank, the argument)
// and, for a program started with a folder of its own, the program's
// option for it with the folder as a quoted argument: the logon start then
// uses that folder, not the default one. The key is made when it is
// missing.
#include <windows.h>

#include <string>

#include "platform/Autostart.h"

namespace fw::windows {

class RegistryAutostart : public Autostart {
 public:
  static constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  static constexpr wchar_t kValueName[] = L"Fernwink";

  // `folder` (absolute, in the ANSI code page) is carried when not empty.
  // Another root or key only for tests.
  explicit RegistryAutostart(std::string folder = {}, HKEY root = HKEY_CURRENT_USER, std::wstring key = kRunKey)
      : folder_(std::move(folder)), root_(root), key_(std::move(key)) {}

  // The value's text for `entry`.
  std::wstring commandLine(const AutostartEntry& entry) const;

  bool write(const AutostartEntry& entry, std::string& reason) override;
  bool remove(std::string& reason) override;

 private:
  // The key opened (made if missing) with `access`; null with the reason.
  HKEY open(REGSAM access, std::string& reason) const;

  std::string folder_;
  HKEY root_;
  std::wstring key_;
};

}  // namespace fw::windows
