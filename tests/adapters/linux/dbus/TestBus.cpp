#include "TestBus.h"

#include "EventLoop.h"
#include "EventLoop.h"

namespace fw::test {

QString deadBusAddress() { return QStringLiteral("unix:path=/nonexistent/fernwink-no-bus"); }

void pointBusesNowhere() {
  qputenv("DBUS_SESSION_BUS_ADDRESS", deadBusAddress().toUtf8());
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", deadBusAddress().toUtf8());
}

TestBus::TestBus() {
  daemon_.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"),
                 QStringLiteral("--address=unix:path=") + dir_.filePath(QStringLiteral("bus")),
                 QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  if (!daemon_.waitForStarted(5000)) return;
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (address_.isEmpty()) return;
  static int counter = 0;
  connection_ = std::make_unique<QDBusConnection>(
      QDBusConnection::connectToBus(address_, QStringLiteral("fernwink-test-%1").arg(++counter)));
}

TestBus::~TestBus() {
  for (auto& child : children_) {
    child->kill();
    child->waitForFinished(5000);
  }
  if (connection_) QDBusConnection::disconnectFromBus(connection_->name());
  daemon_.kill();
  daemon_.waitForFinished(5000);
  pointBusesNowhere();
}

QProcessEnvironment TestBus::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
  env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
  return env;
}

void TestBus::exportToProcess() const {
  qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
}

QProcess& TestBus::start(const QString& program, const QStringList& arguments) {
  auto child = std::make_unique<QProcess>();
  child->setProcessEnvironment(environment());
  child->setWorkingDirectory(dir_.path());
  child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child->setStandardOutputFile(QProcess::nullDevice());
  child->start(program, arguments);
  child->waitForStarted(5000);
  children_.push_back(std::move(child));
  return *children_.back();
}

bool TestBus::hasOwner(const QString& name) {
  const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"), {name});
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

bool TestBus::waitForName(const QString& name, int timeoutMs) {
  return pollUntil([&] { return hasOwner(name); }, timeoutMs);
}

QDBusMessage TestBus::call(const QString& service, const QString& path, const QString& interface,
                           const QString& method, const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
  message.setArguments(arguments);
  if (!connection_) return message.createErrorReply(QStringLiteral("test.NoBus"), QStringLiteral("no test bus"));
  return connection_->call(message, QDBus::Block, 5000);
}

QString runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                const QString& folder) {
  QProcess tool;
  tool.setProcessEnvironment(environment);
  if (!folder.isEmpty()) tool.setWorkingDirectory(folder);
  tool.start(program, arguments);
  tool.waitForFinished(10000);
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace fw::test
