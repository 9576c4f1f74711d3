#pragma once
// BlueZ's names on the bus, and how a phone is named in the port list:
// "bluetooth:" and its address as BlueZ gives it ("bluetooth:00:1A:7D:DA:71:13").
#include <QString>
#include <optional>
#include <string>

namespace fw::bluez {

inline const QString kService = QStringLiteral("org.bluez");
inline const QString kDevice = QStringLiteral("org.bluez.Device1");
inline const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
inline const QString kProfileManager = QStringLiteral("org.bluez.ProfileManager1");
inline const QString kProfile = QStringLiteral("org.bluez.Profile1");
inline const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// The two services a phone offers its keypad on.
inline const QString kSerialPortUuid = QStringLiteral("00001101-0000-1000-8000-00805f9b34fb");
inline const QString kDialUpUuid = QStringLiteral("00001103-0000-1000-8000-00805f9b34fb");

inline constexpr char kPrefix[] = "bluetooth:";

std::string portName(const QString& address);
// The address a port name holds; none for a name of another port.
std::optional<QString> addressOf(const std::string& name);
bool isBluetoothName(const std::string& name);

}  // namespace fw::bluez
