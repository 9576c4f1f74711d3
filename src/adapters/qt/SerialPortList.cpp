#include "SerialPortList.h"

#include <QSerialPortInfo>
#include <filesystem>
#include <system_error>

#include "serial/PortNames.h"

namespace fw::qt {
namespace {

void addBluetoothDevices(const std::string& folder, std::vector<std::string>& out) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("rfcomm", 0) == 0 && isCharacterDevice(it->path().string()))
      out.push_back(it->path().string());
  }
}

}  // namespace

bool isCharacterDevice(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_character_file(path, ec);
}

std::vector<std::string> listSerialPorts(const std::string& bluetoothFolder) {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    names.push_back(info.systemLocation().toStdString());
  addBluetoothDevices(bluetoothFolder, names);
  serial::sortPortNames(names);
  return names;
}

}  // namespace fw::qt
