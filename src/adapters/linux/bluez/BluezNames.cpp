#include "BluezNames.h"

namespace fw::bluez {

std::string portName(const QString& address) { return kPrefix + address.toStdString(); }

bool isBluetoothName(const std::string& name) { return name.rfind(kPrefix, 0) == 0; }

// A stored name may have been typed by hand in lower case; BlueZ's
// addresses are upper case.
std::optional<QString> addressOf(const std::string& name) {
  if (!isBluetoothName(name)) return std::nullopt;
  return QString::fromStdString(name.substr(sizeof kPrefix - 1)).toUpper();
}

}  // namespace fw::bluez
