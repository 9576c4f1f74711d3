#pragma once
// The COM ports a user can choose from, by the names the user knows them
// by ("COM4"), and the device path each opens by.
#include <string>
#include <vector>

namespace fw::windows {

// The ports of HKLM\HARDWARE\DEVICEMAP\SERIALCOMM (where serial drivers,
// Bluetooth's among them, enter their ports) and the COMn names the
// system's device namespace holds, each once, in natural order (COM2
// before COM10). Listing opens no port: opening a Bluetooth port would
// call the phone.
std::vector<std::string> listComPorts();

// The path that opens `name`: "\\.\COM10" for "COM10" (COM10 and above
// open only so; harmless below); a path given whole stays as it is.
std::wstring comDevicePath(const std::string& name);

// Whether the system knows a device by this name (COM7 or \\.\COM7).
bool comPortExists(const std::string& name);

}  // namespace fw::windows
