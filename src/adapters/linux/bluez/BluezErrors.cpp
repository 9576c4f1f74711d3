#include "BluezErrors.h"

#include <QDBusError>

#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::bluez {

std::string poweredOffReason() {
  return std::string("Bluetooth ist ausgeschaltet. Schalten Sie Bluetooth am PC ein."_cp1252);
}

std::string noServiceReason(const QString& why) {
  return withSystemMessage("Der Bluetooth-Dienst läuft nicht (bluetoothd). Starten Sie ihn "
                           "(sudo systemctl start bluetooth) und verbinden Sie erneut."_cp1252,
                           why.toStdString());
}

std::string notPairedReason(const QString& address) {
  return std::string("Das Telefon "_cp1252) + address.toStdString() +
         std::string(" ist nicht mehr gekoppelt. Koppeln Sie es in den Bluetooth-Einstellungen erneut."_cp1252);
}

std::string reasonFor(const QString& name, const QString& message) {
  if (message.contains(QLatin1String("page-timeout")) || name == QLatin1String("org.bluez.Error.HostDown"))
    return std::string("Das Telefon antwortet nicht: Es ist ausgeschaltet oder außer Reichweite. "
                       "Schalten Sie es ein und bringen Sie es in die Nähe des PCs."_cp1252);
  if (message.contains(QLatin1String("profile-unavailable")))
    return std::string("Das Telefon bietet keinen seriellen Anschluss an (weder Serial Port noch DFÜ). "
                       "Wählen Sie ein Telefon, das einen anbietet."_cp1252);
  if (name == QLatin1String("org.bluez.Error.AlreadyExists"))
    return std::string("Ein anderes Programm belegt den seriellen Bluetooth-Anschluss. "
                       "Schließen Sie es und verbinden Sie erneut."_cp1252);
  if (name == QLatin1String("org.bluez.Error.NotReady")) return poweredOffReason();
  if (name == QDBusError::errorString(QDBusError::ServiceUnknown) ||
      name == QDBusError::errorString(QDBusError::NoServer) ||
      name == QDBusError::errorString(QDBusError::Disconnected))
    return noServiceReason(name);
  return withSystemMessage("Bluetooth-Fehler", (name + QStringLiteral(": ") + message).toStdString());
}

}  // namespace fw::bluez
