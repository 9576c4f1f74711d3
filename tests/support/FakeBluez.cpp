#include "FakeBluez.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QFile>
#include <sys/stat.h>

#include "EventLoop.h"

namespace fw::test {
namespace {

// The system bus's own policy (deny by default, replies and signals
// allowed), then what BlueZ's bluetooth.conf adds: root owns org.bluez and
// may call the Profile1 objects of the programs, and every user may call
// org.bluez. Written here because Debian ships that file only with bluez
// itself, whose daemon this machine cannot run.
const char kConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=@SOCKET@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Properties"/>
    <deny send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus" send_member="UpdateActivationEnvironment"/>
  </policy>
  <policy user="root">
    <allow own="org.bluez"/>
    <allow send_destination="org.bluez"/>
    <allow send_interface="org.bluez.Agent1"/>
    <allow send_interface="org.bluez.MediaEndpoint1"/>
    <allow send_interface="org.bluez.MediaPlayer1"/>
    <allow send_interface="org.bluez.Profile1"/>
    <allow send_interface="org.freedesktop.DBus.ObjectManager"/>
    <allow send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <policy context="default">
    <allow send_destination="org.bluez"/>
  </policy>
</busconfig>
)";

}  // namespace

FakeBluez::FakeBluez(bool withBluez) {
  if (!startDaemon()) return;
  if (!withBluez) {
    ready_ = true;
    return;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
  mock_.setProcessEnvironment(env);
  mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  mock_.setStandardOutputFile(QProcess::nullDevice());
  mock_.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"), QStringLiteral("--template"),
               QStringLiteral(FAKE_BLUEZ_TEMPLATE)});
  ready_ = waitForBluez();
}

FakeBluez::~FakeBluez() {
  for (QProcess* child : {&mock_, &daemon_}) {
    if (child->state() == QProcess::NotRunning) continue;
    child->terminate();
    if (!child->waitForFinished(3000)) {
      child->kill();
      child->waitForFinished(3000);
    }
  }
  if (connection_) QDBusConnection::disconnectFromBus(connection_->name());
  qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

bool FakeBluez::startDaemon() {
  // Another user's program (the tests' uid 65534) reaches the socket.
  ::chmod(dir_.path().toLocal8Bit().constData(), 0755);
  const QString socket = dir_.filePath(QStringLiteral("system_bus_socket"));
  QFile config(dir_.filePath(QStringLiteral("system.conf")));
  if (!config.open(QIODevice::WriteOnly)) return error_ = QStringLiteral("cannot write the bus config"), false;
  config.write(QByteArray(kConfig).replace("@SOCKET@", socket.toLocal8Bit()));
  config.close();
  daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  if (!daemon_.waitForStarted(5000)) return error_ = QStringLiteral("dbus-daemon did not start"), false;
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (address_.isEmpty()) return error_ = QStringLiteral("dbus-daemon told no address"), false;
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
  static int counter = 0;
  connection_ = std::make_unique<QDBusConnection>(
      QDBusConnection::connectToBus(address_, QStringLiteral("fernwink-fake-bluez-%1").arg(++counter)));
  return connection_->isConnected() || (error_ = QStringLiteral("cannot reach the test bus"), false);
}

bool FakeBluez::waitForBluez() {
  const bool up = pollUntil([&] {
    if (mock_.state() == QProcess::NotRunning) return true;
    const QDBusReply<bool> owned = connection_->interface()->isServiceRegistered(QStringLiteral("org.bluez"));
    return owned.isValid() && owned.value();
  });
  if (!up || mock_.state() == QProcess::NotRunning) return error_ = QStringLiteral("the fake BlueZ did not start"), false;
  return ok(QStringLiteral("AddAdapter"), {QStringLiteral("hci0")}) ||
         (error_ = QStringLiteral("the fake BlueZ has no adapter"), false);
}

QDBusMessage FakeBluez::control(const QString& method, const QVariantList& arguments) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/"), QStringLiteral("org.bluez.Mock"), method);
  message.setArguments(arguments);
  if (!connection_) return message.createErrorReply(QStringLiteral("test.NoBus"), QStringLiteral("no test bus"));
  // A connect calls back into the program under test, which answers from
  // its event loop: the test's loop keeps turning while it waits.
  QDBusPendingCall pending = connection_->asyncCall(message, 15000);
  spinUntil([&] { return pending.isFinished(); }, 16000);
  return pending.reply();
}

bool FakeBluez::ok(const QString& method, const QVariantList& arguments) {
  return control(method, arguments).type() == QDBusMessage::ReplyMessage;
}

bool FakeBluez::addPhone(const QString& address, const QString& alias, const QStringList& uuids, bool paired) {
  return ok(QStringLiteral("AddPhone"), {QStringLiteral("hci0"), address, alias, uuids, paired});
}

QByteArray FakeBluez::phoneReceived(const QString& address) {
  return control(QStringLiteral("PhoneReceived"), {address}).arguments().value(0).toByteArray();
}

QStringList FakeBluez::profiles() { return control(QStringLiteral("Profiles")).arguments().value(0).toStringList(); }

}  // namespace fw::test
