#pragma once
// A connection of this adapter's own to the session or the system bus.
// The bus address is read from the environment (DBUS_SESSION_BUS_ADDRESS,
// DBUS_SYSTEM_BUS_ADDRESS) when the connection is made, not once per
// process as Qt's shared connections do, so each adapter meets the bus that
// is current when it is created; without the variable the bus's usual
// place is used.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <string>
#include <string_view>

namespace fw::dbus {

class BusConnection {
 public:
  BusConnection(QDBusConnection::BusType type, const QString& owner);
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;

  bool connected() const { return connection_.isConnected(); }
  // Why there is no connection.
  QString error() const;
  QDBusConnection& get() { return connection_; }

  // A call that waits for its reply at most `timeoutMs`; a stuck peer
  // gives an error reply (NoReply) instead of holding the caller.
  QDBusMessage call(const QDBusMessage& message, int timeoutMs);

 private:
  QString name_;
  QDBusConnection connection_;
};

// "name: message" of an error reply, the text the reports carry.
QString errorText(const QDBusMessage& reply);

// A German sentence (Windows-1252) with the bus's own words quoted after it,
// converted to fit (text/SystemMessage.h): those of an error reply, or why
// the connection was not made.
std::string withErrorOf(std::string_view german, const QDBusMessage& reply);
std::string withErrorOf(std::string_view german, const BusConnection& bus);
std::string withErrorOf(std::string_view german, const QDBusError& error);

}  // namespace fw::dbus
