#include "ComPortList.h"

#include <windows.h>

#include <cwctype>

#include "serial/PortNames.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";

bool isComName(std::wstring_view name) {
  if (name.size() < 4 || _wcsnicmp(name.data(), L"COM", 3) != 0) return false;
  for (wchar_t c : name.substr(3))
    if (!std::iswdigit(c)) return false;
  return true;
}

void addRegisteredPorts(std::vector<std::string>& out) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    wchar_t data[256];
    DWORD nameLength = static_cast<DWORD>(std::size(name));
    DWORD dataBytes = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LSTATUS status =
        RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) break;
    if (type != REG_SZ) continue;
    // The data need not end in a zero.
    std::wstring_view port(data, dataBytes / sizeof(wchar_t));
    while (!port.empty() && port.back() == L'\0') port.remove_suffix(1);
    if (!port.empty()) out.push_back(ansiFromWide(port));
  }
  RegCloseKey(key);
}

void addDosDevicePorts(std::vector<std::string>& out) {
  std::wstring names(64 * 1024, L'\0');
  DWORD length = 0;
  // A machine with many devices needs more room than most.
  while ((length = QueryDosDeviceW(nullptr, names.data(), static_cast<DWORD>(names.size()))) == 0 &&
         GetLastError() == ERROR_INSUFFICIENT_BUFFER && names.size() < 16 * 1024 * 1024)
    names.resize(names.size() * 4);
  for (size_t at = 0; at < length && names[at] != L'\0';) {
    const std::wstring_view name(names.c_str() + at);
    if (isComName(name)) out.push_back(ansiFromWide(name));
    at += name.size() + 1;
  }
}

std::wstring withoutDevicePrefix(std::wstring name) {
  if (name.rfind(kDevicePrefix, 0) == 0) name.erase(0, std::size(kDevicePrefix) - 1);
  return name;
}

}  // namespace

std::vector<std::string> listComPorts() {
  std::vector<std::string> ports;
  addRegisteredPorts(ports);
  addDosDevicePorts(ports);
  serial::sortPortNames(ports);
  return ports;
}

std::wstring comDevicePath(const std::string& name) {
  const std::wstring wide = wideFromAnsi(name);
  if (wide.rfind(L"\\\\", 0) == 0) return wide;
  return kDevicePrefix + wide;
}

bool comPortExists(const std::string& name) {
  const std::wstring bare = withoutDevicePrefix(wideFromAnsi(name));
  if (bare.empty() || bare.find_first_of(L"\\/") != std::wstring::npos) return false;
  wchar_t target[512];
  if (QueryDosDeviceW(bare.c_str(), target, static_cast<DWORD>(std::size(target))) != 0) return true;
  std::vector<std::string> registered;
  addRegisteredPorts(registered);
  for (const auto& port : registered)
    if (_wcsicmp(wideFromAnsi(port).c_str(), bare.c_str()) == 0) return true;
  return false;
}

}  // namespace fw::windows
