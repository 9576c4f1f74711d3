#include "windows/ComPortList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

namespace fw::windows {
namespace {

// A port entered as a serial driver enters it, in the test's own prefix,
// removed again at the end.
struct RegisteredPort {
  std::wstring value;
  explicit RegisteredPort(const std::wstring& device, const std::wstring& port) : value(device) {
    HKEY key;
    ok = RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr, REG_OPTION_VOLATILE,
                         KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS;
    if (!ok) return;
    ok = RegSetValueExW(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                        static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  ~RegisteredPort() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueW(key, value.c_str());
      RegCloseKey(key);
    }
  }
  bool ok = false;
};

// The listed ports among `names`, as listed: the tests run side by side in
// one prefix, each with ports of its own.
std::vector<std::string> listedAmong(const std::vector<std::string>& names) {
  std::vector<std::string> ours;
  for (const auto& port : listComPorts())
    if (std::find(names.begin(), names.end(), port) != names.end()) ours.push_back(port);
  return ours;
}

// Wine enters its first serial device (dosdevices/com1 -> /dev/ttyS0) in
// both places, the registry and the device namespace.
TEST(ComPortList, ListsRegisteredAndDefinedPortsOnceInNaturalOrder) {
  RegisteredPort twelve(L"\\Device\\FernwinkTest12", L"COM12");
  RegisteredPort three(L"\\Device\\FernwinkTest3", L"COM3");
  RegisteredPort threeAgain(L"\\Device\\FernwinkTest3b", L"COM3");
  ASSERT_TRUE(twelve.ok && three.ok && threeAgain.ok);
  EXPECT_EQ(listedAmong({"COM1", "COM3", "COM12"}), (std::vector<std::string>{"COM1", "COM3", "COM12"}));
  wchar_t target[256];
  EXPECT_NE(QueryDosDeviceW(L"COM1", target, 256), 0u);
  for (const auto& port : listComPorts()) EXPECT_EQ(port.rfind("COM", 0), 0u) << port;
}

TEST(ComPortList, APortGoneFromTheSystemGoesFromTheList) {
  {
    RegisteredPort forty(L"\\Device\\FernwinkTest40", L"COM40");
    ASSERT_TRUE(forty.ok);
    EXPECT_EQ(listedAmong({"COM40"}), std::vector<std::string>{"COM40"});
    EXPECT_TRUE(comPortExists("COM40"));
  }
  EXPECT_TRUE(listedAmong({"COM40"}).empty());
  EXPECT_FALSE(comPortExists("COM40"));
}

TEST(ComPortList, AKnownPortExistsByEitherName) {
  RegisteredPort port(L"\\Device\\FernwinkTest23", L"COM23");
  ASSERT_TRUE(port.ok);
  const struct {
    const char* name;
    bool exists;
  } cases[] = {{"COM23", true}, {"com23", true},     {"\\\\.\\COM23", true}, {"COM1", true},     {"COM24", false},
               {"", false},     {"\\\\.\\", false}, {"C:\\COM23", false}};
  for (const auto& c : cases) EXPECT_EQ(comPortExists(c.name), c.exists) << c.name;
}

TEST(ComPortList, DevicePathsOpenHighPortsToo) {
  const struct {
    const char* name;
    const wchar_t* path;
  } cases[] = {{"COM1", L"\\\\.\\COM1"},
               {"COM10", L"\\\\.\\COM10"},
               {"\\\\.\\COM12", L"\\\\.\\COM12"},
               {"\\\\?\\GLOBALROOT\\Device\\Serial0", L"\\\\?\\GLOBALROOT\\Device\\Serial0"}};
  for (const auto& c : cases) EXPECT_EQ(comDevicePath(c.name), c.path) << c.name;
}

}  // namespace
}  // namespace fw::windows
