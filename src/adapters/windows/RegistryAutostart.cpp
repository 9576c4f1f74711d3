#include "RegistryAutostart.h"

#include "QuotedArgument.h"
#include "WinProgramFolder.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"
#include "wintext/CodePageText.h"

namespace fw::windows {

std::wstring RegistryAutostart::commandLine(const AutostartEntry& entry) const {
  std::wstring line = wideFromAnsi(entry.commandLine());
  if (!folder_.empty()) line += L" " + wideFromAnsi(kFolderOption) + L" " + quotedArgument(wideFromAnsi(folder_));
  return line;
}

HKEY RegistryAutostart::open(REGSAM access, std::string& reason) const {
  HKEY key = nullptr;
  const LSTATUS status =
      RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) return key;
  reason = withSystemMessage("Registrierungsschlüssel "_cp1252 + ansiFromWide(key_) + " lässt sich nicht öffnen"_cp1252,
                             systemErrorText(static_cast<DWORD>(status)));
  return nullptr;
}

bool RegistryAutostart::write(const AutostartEntry& entry, std::string& reason) {
  HKEY key = open(KEY_SET_VALUE, reason);
  if (key == nullptr) return false;
  const std::wstring data = commandLine(entry);
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  const LSTATUS status =
      RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), bytes);
  RegCloseKey(key);
  if (status == ERROR_SUCCESS) return true;
  reason = withSystemMessage("Wert Fernwink unter " + ansiFromWide(key_) + " lässt sich nicht schreiben"_cp1252,
                             systemErrorText(static_cast<DWORD>(status)));
  return false;
}

bool RegistryAutostart::remove(std::string& reason) {
  HKEY key = open(KEY_SET_VALUE, reason);
  if (key == nullptr) return false;
  const LSTATUS status = RegDeleteValueW(key, kValueName);
  RegCloseKey(key);
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return true;
  reason = withSystemMessage("Wert Fernwink unter " + ansiFromWide(key_) + " lässt sich nicht löschen"_cp1252,
                             systemErrorText(static_cast<DWORD>(status)));
  return false;
}

}  // namespace fw::windows
