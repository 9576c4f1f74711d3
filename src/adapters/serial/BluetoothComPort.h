#pragma once
// A COM port of a Bluetooth stack, named by the phone it calls: what the
// system's device records say of a port (its hardware ids and its
// Bluetooth_UniqueID value), read as the phone's address, and the name the
// port selector shows, "COM5 (Nokia 6230i)". Free of any OS header, so that
// the reading of the records is tested on every system.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::serial {

// The 48-bit device address, most significant byte first as written:
// 00:1A:7D:DA:71:13 is 0x001A7DDA7113 (the system's BTH_ADDR).
using BluetoothAddress = std::uint64_t;

// "00:1A:7D:DA:71:13", for log lines.
std::string formatBluetoothAddress(BluetoothAddress address);

// What the system records of one device that owns a COM name.
struct ComPortDevice {
  std::vector<std::string> hardwareIds;
  // Absent when the device has no such value.
  std::optional<std::string> uniqueId;
};

// A Bluetooth stack's serial port enumerates as BTHENUM\{service}_...,
// in whatever case the driver wrote it.
bool isBluetoothHardwareId(std::string_view hardwareId);

// What a device is to the phone link.
struct PortPhone {
  enum class Kind {
    NotBluetooth,  // a cable, a USB adapter, a modem
    Incoming,      // waits for a phone to call in: no phone of its own
    Outgoing,      // calls the phone at `address`
    Unreadable,    // a Bluetooth port whose records say no address
  };
  Kind kind = Kind::NotBluetooth;
  BluetoothAddress address = 0;
};

// "{00001101-0000-1000-8000-00805f9b34fb}#001A7DDA7113_C00000000" holds
// the address between the last '#' and the '_' after it, twelve hex
// digits; all zeros (or the bare value "0") is an incoming port.
PortPhone phoneOfUniqueId(std::string_view uniqueId);
PortPhone phoneOfDevice(const ComPortDevice& device);

// The names of paired phones, as the system remembers them.
class PhoneNames {
 public:
  virtual ~PhoneNames() = default;
  // Empty when the system knows no name for the address.
  virtual std::string nameOf(BluetoothAddress address) = 0;
};

// "COM5 (Nokia 6230i)" for the first of `devices` that calls a phone the
// system has a name for; the port's name alone for every other port.
// Records that say nothing usable of a Bluetooth port are told to `log`.
std::string portDisplayName(const std::string& port, const std::vector<ComPortDevice>& devices, PhoneNames& names,
                            const std::function<void(const std::string&)>& log);

}  // namespace fw::serial
