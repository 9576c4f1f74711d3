#include "BusConnection.h"

#include <QDBusError>
#include <atomic>

#include "text/SystemMessage.h"

namespace fw::dbus {
namespace {

const char* addressVariable(QDBusConnection::BusType type) {
  return type == QDBusConnection::SystemBus ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS";
}

// Connection names are process-wide in QtDBus; each adapter needs its own.
QString uniqueName(const QString& owner) {
  static std::atomic<int> counter{0};
  return QStringLiteral("fernwink-%1-%2").arg(owner).arg(++counter);
}

QDBusConnection open(QDBusConnection::BusType type, const QString& name) {
  const QString address = qEnvironmentVariable(addressVariable(type));
  if (address.isEmpty()) return QDBusConnection::connectToBus(type, name);
  return QDBusConnection::connectToBus(address, name);
}

}  // namespace

BusConnection::BusConnection(QDBusConnection::BusType type, const QString& owner)
    : name_(uniqueName(owner)), connection_(open(type, name_)) {}

BusConnection::~BusConnection() { QDBusConnection::disconnectFromBus(name_); }

QString BusConnection::error() const {
  const QDBusError last = connection_.lastError();
  return last.isValid() ? last.name() + QStringLiteral(": ") + last.message() : QString();
}

QDBusMessage BusConnection::call(const QDBusMessage& message, int timeoutMs) {
  return connection_.call(message, QDBus::Block, timeoutMs);
}

QString errorText(const QDBusMessage& reply) { return reply.errorName() + QStringLiteral(": ") + reply.errorMessage(); }

std::string withErrorOf(std::string_view german, const QDBusMessage& reply) {
  return withSystemMessage(german, errorText(reply).toStdString());
}

std::string withErrorOf(std::string_view german, const BusConnection& bus) {
  return withSystemMessage(german, bus.error().toStdString());
}

std::string withErrorOf(std::string_view german, const QDBusError& error) {
  return withSystemMessage(german, (error.name() + QStringLiteral(": ") + error.message()).toStdString());
}

}  // namespace fw::dbus
