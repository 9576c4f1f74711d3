#pragma once
// The serial ports a user can choose from, as device paths: the system's
// serial ports and the Bluetooth serial devices (rfcommN), which the
// system's list may lack while no link is bound.
#include <string>
#include <vector>

namespace fw::qt {

// Device paths of the system's serial ports and of every rfcomm* device in
// `bluetoothFolder`, each once, in natural order (ttyS2 before ttyS10).
std::vector<std::string> listSerialPorts(const std::string& bluetoothFolder);

// Whether `path` exists and is a character device (links followed).
bool isCharacterDevice(const std::string& path);

}  // namespace fw::qt
