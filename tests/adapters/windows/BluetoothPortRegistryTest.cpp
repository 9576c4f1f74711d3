#include "windows/BluetoothPortRegistry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>

#include "OneLanguage.h"
#include "windows/BthpropsPhoneNames.h"
#include "windows/MessageWindow.h"
#include "windows/WinSerialPort.h"

namespace fw::windows {
namespace {

constexpr wchar_t kEnumerator[] = L"SYSTEM\\CurrentControlSet\\Enum\\BTHENUM";
constexpr wchar_t kSerialService[] = L"{00001101-0000-1000-8000-00805f9b34fb}";

HKEY createKey(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  // Volatile, so that a test that dies leaves nothing once wine ends.
  if (RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

bool setValue(HKEY key, const wchar_t* name, DWORD type, const void* data, size_t bytes) {
  return RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes)) ==
         ERROR_SUCCESS;
}

bool setText(HKEY key, const wchar_t* name, const std::wstring& text, bool ended = true) {
  return setValue(key, name, REG_SZ, text.c_str(), (text.size() + (ended ? 1 : 0)) * sizeof(wchar_t));
}

bool setList(HKEY key, const wchar_t* name, const std::vector<std::wstring>& texts) {
  std::wstring data;
  for (const auto& text : texts) data += text + L'\0';
  data += L'\0';
  return setValue(key, name, REG_MULTI_SZ, data.data(), data.size() * sizeof(wchar_t));
}

// The devices a Bluetooth stack enters under Enum\BTHENUM, of a maker key
// of the test's own (the tests run side by side in one prefix), removed
// again at the end.
struct BluetoothDevices {
  std::wstring kind;
  std::wstring hardwareId;
  bool ok = true;

  explicit BluetoothDevices(const std::wstring& maker)
      : kind(std::wstring(kSerialService) + L"_LOCALMFG&" + maker), hardwareId(L"BTHENUM\\" + kind) {}
  ~BluetoothDevices() {
    HKEY enumerator = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kEnumerator, 0, KEY_ALL_ACCESS, &enumerator) != ERROR_SUCCESS) return;
    RegDeleteTreeW(enumerator, kind.c_str());
    RegCloseKey(enumerator);
  }

  // A device as the stack enters it: HardwareID in its key, PortName and
  // Bluetooth_UniqueID (when given) in its "Device Parameters".
  struct Entry {
    std::wstring instance;
    std::wstring port;
    std::wstring uniqueId;
    bool uniqueIdInDeviceKey = false;
  };
  void add(const Entry& entry) {
    HKEY device = createKey(HKEY_LOCAL_MACHINE, std::wstring(kEnumerator) + L"\\" + kind + L"\\" + entry.instance);
    HKEY parameters = device ? createKey(device, L"Device Parameters") : nullptr;
    ok = ok && parameters != nullptr && setList(device, L"HardwareID", {hardwareId, L"BTHENUM\\" + std::wstring(kSerialService)}) &&
         setText(parameters, L"PortName", entry.port);
    if (!entry.uniqueId.empty())
      ok = ok && setText(entry.uniqueIdInDeviceKey ? device : parameters, L"Bluetooth_UniqueID", entry.uniqueId);
    if (parameters) RegCloseKey(parameters);
    if (device) RegCloseKey(device);
  }
  HKEY parametersOf(const std::wstring& instance) {
    return createKey(HKEY_LOCAL_MACHINE,
                     std::wstring(kEnumerator) + L"\\" + kind + L"\\" + instance + L"\\Device Parameters");
  }
  HKEY deviceKey(const std::wstring& instance) {
    return createKey(HKEY_LOCAL_MACHINE, std::wstring(kEnumerator) + L"\\" + kind + L"\\" + instance);
  }
};

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

const std::wstring kNokia = std::wstring(kSerialService) + L"#001A7DDA7113_C00000000";
const std::wstring kIncoming = std::wstring(kSerialService) + L"#000000000000_00000000";

TEST(BluetoothPortRegistry, FindsTheDeviceThatOwnsThePortByAnyFormOfItsName) {
  BluetoothDevices devices(L"F031");
  devices.add({L"8&FW31&0&001A7DDA7113_C00000000", L"COM31", kNokia});
  devices.add({L"8&FW31&0&000000000000_00000000", L"COM32", kIncoming});
  ASSERT_TRUE(devices.ok);
  for (const char* name : {"COM31", "com31", "\\\\.\\COM31"}) {
    SCOPED_TRACE(name);
    const auto found = bluetoothDevicesOfPort(name);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].hardwareIds,
              (std::vector<std::string>{narrow(devices.hardwareId), "BTHENUM\\" + narrow(kSerialService)}));
    EXPECT_EQ(found[0].uniqueId, narrow(kNokia));
  }
  const auto incoming = bluetoothDevicesOfPort("COM32");
  ASSERT_EQ(incoming.size(), 1u);
  EXPECT_EQ(incoming[0].uniqueId, narrow(kIncoming));
  for (const char* name : {"COM3", "COM311", "", "\\\\.\\"}) EXPECT_TRUE(bluetoothDevicesOfPort(name).empty()) << name;
}

TEST(BluetoothPortRegistry, TheUniqueIdMayBeInTheDevicesKeyOrMissing) {
  BluetoothDevices devices(L"F033");
  devices.add({L"8&FW33&0&001A7DDA7113_C00000000", L"COM33", kNokia, true});
  devices.add({L"8&FW34&0&001A7DDA7113_C00000000", L"COM34", L""});
  ASSERT_TRUE(devices.ok);
  const auto inDeviceKey = bluetoothDevicesOfPort("COM33");
  ASSERT_EQ(inDeviceKey.size(), 1u);
  EXPECT_EQ(inDeviceKey[0].uniqueId, narrow(kNokia));
  const auto missing = bluetoothDevicesOfPort("COM34");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].uniqueId, std::nullopt);
  EXPECT_EQ(missing[0].hardwareIds.size(), 2u);
}

// A phone removed and another paired may leave two devices of one name.
TEST(BluetoothPortRegistry, EveryDeviceOfTheNameIsFound) {
  BluetoothDevices devices(L"F035");
  devices.add({L"8&FW35&0&0017E3AB2C45_C00000000", L"COM35", std::wstring(kSerialService) + L"#0017E3AB2C45_C0"});
  devices.add({L"8&FW35&0&001A7DDA7113_C00000000", L"COM35", kNokia});
  ASSERT_TRUE(devices.ok);
  const auto found = bluetoothDevicesOfPort("COM35");
  ASSERT_EQ(found.size(), 2u);
  std::vector<std::string> ids{found[0].uniqueId.value_or(""), found[1].uniqueId.value_or("")};
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{narrow(kSerialService) + "#0017E3AB2C45_C0", narrow(kNokia)}));
}

// Values as a careless driver may write them: strings without their zero,
// a single id as REG_SZ, a port name of another type.
TEST(BluetoothPortRegistry, ValuesWrittenCarelesslyAreReadOrLeftOut) {
  BluetoothDevices devices(L"F036");
  HKEY device = devices.deviceKey(L"8&FW36&0&001A7DDA7113_C00000000");
  HKEY parameters = devices.parametersOf(L"8&FW36&0&001A7DDA7113_C00000000");
  ASSERT_TRUE(device && parameters);
  EXPECT_TRUE(setText(device, L"HardwareID", devices.hardwareId, false));
  EXPECT_TRUE(setText(parameters, L"PortName", L"COM36", false));
  EXPECT_TRUE(setText(parameters, L"Bluetooth_UniqueID", kNokia, false));
  RegCloseKey(parameters);
  RegCloseKey(device);
  HKEY other = devices.parametersOf(L"8&FW37&0&001A7DDA7113_C00000000");
  ASSERT_NE(other, nullptr);
  const DWORD number = 37;
  EXPECT_TRUE(setValue(other, L"PortName", REG_DWORD, &number, sizeof number));
  RegCloseKey(other);

  const auto found = bluetoothDevicesOfPort("COM36");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].hardwareIds, std::vector<std::string>{narrow(devices.hardwareId)});
  EXPECT_EQ(found[0].uniqueId, narrow(kNokia));
  EXPECT_TRUE(bluetoothDevicesOfPort("COM37").empty());
}

struct PairedPhones : serial::PhoneNames {
  std::map<serial::BluetoothAddress, std::string> names{{0x001A7DDA7113, "Nokia 6230i"}};
  std::string nameOf(serial::BluetoothAddress address) override {
    auto it = names.find(address);
    return it == names.end() ? std::string() : it->second;
  }
};

TEST(BluetoothPortRegistry, TheSerialPortNamesAPortByThePhoneItCalls) {
  BluetoothDevices devices(L"F041");
  devices.add({L"8&FW41&0&001A7DDA7113_C00000000", L"COM41", kNokia});
  devices.add({L"8&FW42&0&000000000000_00000000", L"COM42", kIncoming});
  devices.add({L"8&FW43&0&00FF00FF00FF_C00000000", L"COM43", std::wstring(kSerialService) + L"#00FF00FF00FF_C0"});
  ASSERT_TRUE(devices.ok);
  MessageWindow window;
  WinSerialPort port(window, std::make_unique<PairedPhones>());
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"COM41", "COM41 (Nokia 6230i)"},
      {"COM42", "COM42"},  // incoming
      {"COM43", "COM43"},  // a phone the system has no name for
      {"COM44", "COM44"},  // no Bluetooth device
      {"COM1", "COM1"},    // wine's own serial port
  };
  for (const auto& c : cases) EXPECT_EQ(port.displayName(c.name), c.shown) << c.name;
}

// Wine's bthprops.cpl has the functions and no radio behind them: the
// lookup says so once and names nothing, and the port keeps its COM name.
TEST(BluetoothPortRegistry, WithoutARadioThePhoneIsUnnamedAndWhyIsLoggedOnce) {
  std::vector<std::string> logged;
  BthpropsPhoneNames names([&](const std::string& line) { logged.push_back(line); });
  EXPECT_EQ(names.nameOf(0x001A7DDA7113), "");
  EXPECT_EQ(names.nameOf(0x0017E3AB2C45), "");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].rfind("Bluetooth: ", 0), 0u) << logged[0];
  EXPECT_EQ(one_language::englishWordsIn(logged[0]), std::vector<std::string>{}) << logged[0];

  BluetoothDevices devices(L"F045");
  devices.add({L"8&FW45&0&001A7DDA7113_C00000000", L"COM45", kNokia});
  ASSERT_TRUE(devices.ok);
  MessageWindow window;
  WinSerialPort port(window);
  EXPECT_EQ(port.displayName("COM45"), "COM45");
}

}  // namespace
}  // namespace fw::windows
