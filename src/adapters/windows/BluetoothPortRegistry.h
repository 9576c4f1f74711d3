#pragma once
// What the system's device tree records of the Bluetooth devices that own
// a COM name. Free of windows.h, like the serial port that asks.
#include <string>
#include <vector>

#include "serial/BluetoothComPort.h"

namespace fw::windows {

// The devices under HKLM\SYSTEM\CurrentControlSet\Enum\BTHENUM whose
// "Device Parameters" name the port `comName` (COM5, com5 or \\.\COM5):
// each device's HardwareID and its Bluetooth_UniqueID, taken from
// "Device Parameters" or else from the device's own key. A removed phone's
// device may stay in the tree under the same name, so there can be more
// than one. Reads only; opens no port.
std::vector<serial::ComPortDevice> bluetoothDevicesOfPort(const std::string& comName);

}  // namespace fw::windows
