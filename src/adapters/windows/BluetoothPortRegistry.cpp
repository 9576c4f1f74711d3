#include "BluetoothPortRegistry.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

constexpr wchar_t kBluetoothDevices[] = L"SYSTEM\\CurrentControlSet\\Enum\\BTHENUM";
constexpr wchar_t kDeviceParameters[] = L"Device Parameters";
constexpr DWORD kLongestKeyName = 256;

// A key closed when it goes.
class Key {
 public:
  Key(HKEY parent, const wchar_t* path) {
    if (RegOpenKeyExW(parent, path, 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~Key() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  explicit operator bool() const { return key_ != nullptr; }
  HKEY get() const { return key_; }

  // The names of the subkeys, each whole.
  std::vector<std::wstring> subkeys() const {
    std::vector<std::wstring> names;
    for (DWORD i = 0;; ++i) {
      wchar_t name[kLongestKeyName];
      DWORD length = kLongestKeyName;
      const LSTATUS status = RegEnumKeyExW(key_, i, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_MORE_DATA) continue;
      if (status != ERROR_SUCCESS) break;
      names.emplace_back(name, length);
    }
    return names;
  }

  // A string value, or a list's strings, as stored; absent when missing or
  // of another type. RegGetValueW ends each string, whatever was stored.
  std::optional<std::wstring> value(const wchar_t* name, DWORD types) const {
    DWORD bytes = 0;
    if (RegGetValueW(key_, nullptr, name, types, nullptr, nullptr, &bytes) != ERROR_SUCCESS) return std::nullopt;
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegGetValueW(key_, nullptr, name, types, nullptr, data.data(), &bytes) != ERROR_SUCCESS) return std::nullopt;
    data.resize(bytes / sizeof(wchar_t));
    return data;
  }

 private:
  HKEY key_ = nullptr;
};

std::optional<std::string> text(const Key& key, const wchar_t* name) {
  std::optional<std::wstring> data = key.value(name, RRF_RT_REG_SZ);
  if (!data) return std::nullopt;
  while (!data->empty() && data->back() == L'\0') data->pop_back();
  return ansiFromWide(*data);
}

// A REG_MULTI_SZ: strings each ended by a zero, the list by another; a
// lone REG_SZ counts as a list of one.
std::vector<std::string> texts(const Key& key, const wchar_t* name) {
  std::vector<std::string> list;
  const std::optional<std::wstring> data = key.value(name, RRF_RT_REG_MULTI_SZ | RRF_RT_REG_SZ);
  if (!data) return list;
  for (size_t at = 0; at < data->size();) {
    const size_t end = std::min(data->find(L'\0', at), data->size());
    if (end > at) list.push_back(ansiFromWide(std::wstring_view(*data).substr(at, end - at)));
    at = end + 1;
  }
  return list;
}

std::wstring bareComName(const std::string& comName) {
  std::wstring name = wideFromAnsi(comName);
  if (name.rfind(L"\\\\.\\", 0) == 0) name.erase(0, 4);
  return name;
}

void addIfNamed(const Key& device, const std::wstring& port, std::vector<serial::ComPortDevice>& out) {
  const Key parameters(device.get(), kDeviceParameters);
  if (!parameters) return;
  const std::optional<std::wstring> portName = parameters.value(L"PortName", RRF_RT_REG_SZ);
  if (!portName || _wcsicmp(portName->c_str(), port.c_str()) != 0) return;
  serial::ComPortDevice found;
  found.hardwareIds = texts(device, L"HardwareID");
  found.uniqueId = text(parameters, L"Bluetooth_UniqueID");
  if (!found.uniqueId) found.uniqueId = text(device, L"Bluetooth_UniqueID");
  out.push_back(std::move(found));
}

}  // namespace

std::vector<serial::ComPortDevice> bluetoothDevicesOfPort(const std::string& comName) {
  std::vector<serial::ComPortDevice> devices;
  const std::wstring port = bareComName(comName);
  if (port.empty()) return devices;
  const Key enumerator(HKEY_LOCAL_MACHINE, kBluetoothDevices);
  if (!enumerator) return devices;
  // BTHENUM\<service and maker>\<instance>
  for (const auto& kind : enumerator.subkeys()) {
    const Key kindKey(enumerator.get(), kind.c_str());
    if (!kindKey) continue;
    for (const auto& instance : kindKey.subkeys()) {
      const Key device(kindKey.get(), instance.c_str());
      if (device) addIfNamed(device, port, devices);
    }
  }
  return devices;
}

}  // namespace fw::windows
