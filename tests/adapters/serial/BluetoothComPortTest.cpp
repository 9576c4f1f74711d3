#include "serial/BluetoothComPort.h"

#include <gtest/gtest.h>

#include <map>

namespace fw::serial {
namespace {

using Kind = PortPhone::Kind;

constexpr const char* kSerialService = "{00001101-0000-1000-8000-00805f9b34fb}";

std::string uniqueId(const std::string& tail) { return std::string(kSerialService) + "#" + tail; }

TEST(BluetoothComPort, HardwareIdsOfTheBluetoothEnumeratorOnly) {
  const struct {
    const char* id;
    bool bluetooth;
  } cases[] = {
      {"BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_LOCALMFG&000f", true},
      {"BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_VID&0001000a_PID&0000", true},
      {"bthenum\\{00001101-0000-1000-8000-00805F9B34FB}_localmfg&0002", true},
      {"BthEnum\\", true},
      {"BTHENUM", false},
      {"BTHENUMX\\{00001101-0000-1000-8000-00805f9b34fb}", false},
      {"BTHMODEM\\{00001101-0000-1000-8000-00805f9b34fb}", false},
      {"USB\\VID_067B&PID_2303&REV_0300", false},
      {"FTDIBUS\\COMPORT&VID_0403&PID_6001", false},
      {"ACPI\\PNP0501", false},
      {"{F12D3CF8-CB11-49a4-A4E9-C0E0D5A4E2B6}\\BTCOMPORT", false},
      {" BTHENUM\\{00001101}", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isBluetoothHardwareId(c.id), c.bluetooth) << c.id;
}

TEST(BluetoothComPort, TheUniqueIdSaysThePhonesAddressOrNone) {
  const struct {
    std::string value;
    Kind kind;
    BluetoothAddress address;
  } cases[] = {
      {uniqueId("001A7DDA7113_C00000000"), Kind::Outgoing, 0x001A7DDA7113},
      {uniqueId("001a7dda7113_c00000003"), Kind::Outgoing, 0x001A7DDA7113},
      {uniqueId("0017E3AB2C45_C00000000"), Kind::Outgoing, 0x0017E3AB2C45},
      {uniqueId("FFFFFFFFFFFF_C00000000"), Kind::Outgoing, 0xFFFFFFFFFFFF},
      {"{00001101-0000-1000-8000-00805F9B34FB}#8&2F3A&0#0017E3AB2C45_00000001", Kind::Outgoing, 0x0017E3AB2C45},
      {"#001A7DDA7113_", Kind::Outgoing, 0x001A7DDA7113},
      {"  " + uniqueId("001A7DDA7113_C00000000") + " ", Kind::Outgoing, 0x001A7DDA7113},
      // Incoming ports: a phone calls them, none is theirs.
      {uniqueId("000000000000_00000000"), Kind::Incoming, 0},
      {"0", Kind::Incoming, 0},
      // Malformed: the address missing, short, long or not hex.
      {uniqueId("001A7DDA711_C00000000"), Kind::Unreadable, 0},
      {uniqueId("001A7DDA71130_C00000000"), Kind::Unreadable, 0},
      {uniqueId("001A7DDA71G3_C00000000"), Kind::Unreadable, 0},
      {uniqueId("001A:7D:DA:7113_C0"), Kind::Unreadable, 0},
      {uniqueId("001A7DDA7113"), Kind::Unreadable, 0},
      {uniqueId("_C00000000"), Kind::Unreadable, 0},
      {"001A7DDA7113_C00000000", Kind::Unreadable, 0},
      {"00", Kind::Unreadable, 0},
      {"", Kind::Unreadable, 0},
  };
  for (const auto& c : cases) {
    const PortPhone phone = phoneOfUniqueId(c.value);
    EXPECT_EQ(phone.kind, c.kind) << c.value;
    EXPECT_EQ(phone.address, c.address) << c.value;
  }
}

TEST(BluetoothComPort, ADeviceIsAPhonesOnlyWithABluetoothHardwareIdAndAnAddress) {
  const std::string outgoing = uniqueId("001A7DDA7113_C00000000");
  const struct {
    ComPortDevice device;
    Kind kind;
  } cases[] = {
      {{{"BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_LOCALMFG&000f"}, outgoing}, Kind::Outgoing},
      // Any of the ids may be the enumerator's.
      {{{"SOMEBUS\\PORT", "BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_LOCALMFG&000f"}, outgoing}, Kind::Outgoing},
      {{{"BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_LOCALMFG&000f", "SOMEBUS\\PORT"}, outgoing}, Kind::Outgoing},
      {{{"BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_LOCALMFG&0000"}, uniqueId("000000000000_00000000")},
       Kind::Incoming},
      {{{"BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_LOCALMFG&000f"}, std::nullopt}, Kind::Unreadable},
      // A USB adapter that happens to carry such a value is still a cable.
      {{{"USB\\VID_067B&PID_2303&REV_0300"}, outgoing}, Kind::NotBluetooth},
      {{{}, outgoing}, Kind::NotBluetooth},
  };
  for (const auto& c : cases) EXPECT_EQ(phoneOfDevice(c.device).kind, c.kind) << c.device.uniqueId.value_or("-");
  EXPECT_EQ(phoneOfDevice(cases[0].device).address, 0x001A7DDA7113u);
}

TEST(BluetoothComPort, AddressesAreWrittenAsPairsOfHexDigits) {
  EXPECT_EQ(formatBluetoothAddress(0x001A7DDA7113), "00:1A:7D:DA:71:13");
  EXPECT_EQ(formatBluetoothAddress(0), "00:00:00:00:00:00");
  EXPECT_EQ(formatBluetoothAddress(0xFFFFFFFFFFFF), "FF:FF:FF:FF:FF:FF");
}

// The phones a system has paired, and the addresses it was asked for.
struct PairedPhones : PhoneNames {
  std::map<BluetoothAddress, std::string> names;
  std::vector<BluetoothAddress> asked;
  std::string nameOf(BluetoothAddress address) override {
    asked.push_back(address);
    auto it = names.find(address);
    return it == names.end() ? std::string() : it->second;
  }
};

struct BluetoothPortName : testing::Test {
  PairedPhones phones;
  std::vector<std::string> logged;
  const std::string bluetoothId = "BTHENUM\\{00001101-0000-1000-8000-00805f9b34fb}_LOCALMFG&000f";

  void SetUp() override {
    phones.names[0x001A7DDA7113] = "Nokia 6230i";
    phones.names[0x0017E3AB2C45] = "K750i";
  }
  std::string shown(const std::string& port, const std::vector<ComPortDevice>& devices) {
    return portDisplayName(port, devices, phones, [this](const std::string& line) { logged.push_back(line); });
  }
  ComPortDevice phone(const std::string& tail) { return {{bluetoothId}, uniqueId(tail)}; }
};

TEST_F(BluetoothPortName, AnOutgoingPortOfAKnownPhoneIsNamedByIt) {
  EXPECT_EQ(shown("COM5", {phone("001A7DDA7113_C00000000")}), "COM5 (Nokia 6230i)");
  EXPECT_EQ(phones.asked, std::vector<BluetoothAddress>{0x001A7DDA7113});
  EXPECT_TRUE(logged.empty());
}

TEST_F(BluetoothPortName, EveryOtherPortKeepsItsNameAndNoPhoneIsAskedInVain) {
  EXPECT_EQ(shown("COM1", {}), "COM1");
  EXPECT_EQ(shown("COM3", {{{"USB\\VID_067B&PID_2303&REV_0300"}, std::nullopt}}), "COM3");
  EXPECT_EQ(shown("COM6", {phone("000000000000_00000000")}), "COM6");
  EXPECT_EQ(shown("COM7", {{{bluetoothId}, "0"}}), "COM7");
  EXPECT_TRUE(phones.asked.empty());
  EXPECT_TRUE(logged.empty());
}

TEST_F(BluetoothPortName, APhoneWithoutANameOrUnreadableRecordsAreLogged) {
  EXPECT_EQ(shown("COM8", {phone("00FF00FF00FF_C00000000")}), "COM8");
  EXPECT_EQ(shown("COM9", {phone("garbage")}), "COM9");
  EXPECT_EQ(shown("COM10", {{{bluetoothId}, std::nullopt}}), "COM10");
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("00:FF:00:FF:00:FF"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("COM9"), std::string::npos) << logged[1];
  EXPECT_NE(logged[1].find("garbage"), std::string::npos) << logged[1];
  EXPECT_NE(logged[2].find("COM10"), std::string::npos) << logged[2];
}

// A name left behind by a removed phone may share the COM name with the
// phone paired since.
TEST_F(BluetoothPortName, TheFirstDeviceWithAKnownPhoneNamesThePort) {
  EXPECT_EQ(shown("COM5", {phone("000000000000_00000000"), phone("00FF00FF00FF_C00000000"),
                           phone("0017E3AB2C45_C00000000"), phone("001A7DDA7113_C00000000")}),
            "COM5 (K750i)");
  EXPECT_EQ(phones.asked, (std::vector<BluetoothAddress>{0x00FF00FF00FF, 0x0017E3AB2C45}));
}

}  // namespace
}  // namespace fw::serial
