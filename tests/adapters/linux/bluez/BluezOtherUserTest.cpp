// The whole way as a user other than root, on a bus with the system bus's
// deny-by-default policy and BlueZ's own: the simulated phone behind the
// fake BlueZ, the BlueZ port in a program of uid 65534.
#include <gtest/gtest.h>

#include <QProcess>
#include <sys/stat.h>

#include "EventLoop.h"
#include "FakeBluez.h"

namespace fw::test {
namespace {

const QString kPhone = QStringLiteral("00:1A:7D:DA:71:13");

QStringList asNobody(const FakeBluez& bluez, const QStringList& command) {
  return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                     QStringLiteral("env"), QStringLiteral("-i"), QStringLiteral("PATH=/usr/bin:/bin"),
                     QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS=") + bluez.address()} +
         command;
}

// What makes the test below worth its name: on this bus another user may
// not stand in for BlueZ.
TEST(BluezOtherUser, TheBusDeniesThatUserTheNameOfBluez) {
  FakeBluez bluez(false);
  ASSERT_TRUE(bluez.ready()) << bluez.error().toStdString();
  QProcess claim;
  claim.setProcessChannelMode(QProcess::MergedChannels);
  claim.start(QStringLiteral("setpriv"),
              asNobody(bluez, {QStringLiteral("dbus-send"), QStringLiteral("--system"), QStringLiteral("--print-reply"),
                               QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                               QStringLiteral("org.freedesktop.DBus.RequestName"), QStringLiteral("string:org.bluez"),
                               QStringLiteral("uint32:0")}));
  ASSERT_TRUE(claim.waitForFinished(5000));
  EXPECT_NE(claim.exitCode(), 0);
  EXPECT_TRUE(claim.readAll().contains("AccessDenied"));
}

TEST(BluezOtherUser, KeysArriveThroughProfile1AndTheDropIsTold) {
  FakeBluez bluez;
  ASSERT_TRUE(bluez.ready()) << bluez.error().toStdString();
  ASSERT_TRUE(bluez.addPhone(kPhone, QStringLiteral("Nokia 6230i")));
  const QString socket = bluez.folder() + QStringLiteral("/phone.sock");
  QProcess phone;
  phone.start(QStringLiteral(PHONESIM_BINARY), {QStringLiteral("--socket"), socket});
  ASSERT_TRUE(phone.waitForReadyRead(5000));
  ASSERT_TRUE(phone.readLine().startsWith("fernwink-phonesim: socket"));
  ASSERT_TRUE(bluez.ok(QStringLiteral("SetPhoneSocket"), {socket}));

  QProcess probe;
  probe.setProcessChannelMode(QProcess::MergedChannels);
  probe.start(QStringLiteral("setpriv"),
              asNobody(bluez, {QStringLiteral(BLUEZ_PROBE), QStringLiteral("bluetooth:") + kPhone}));
  QByteArray out;
  const auto heard = [&](const char* text) {
    return pollUntil([&] { return (out += probe.readAll()).contains(text); }, 10000);
  };
  ASSERT_TRUE(heard("opened\n")) << out.toStdString();
  phone.write("tap 5\n");
  EXPECT_TRUE(heard("received +CKEV: 5,1\\r\\n")) << out.toStdString();
  EXPECT_TRUE(heard("+CKEV: 5,0\\r\\n")) << out.toStdString();
  const QStringList profiles = bluez.profiles();
  ASSERT_EQ(profiles.size(), 1);
  EXPECT_TRUE(profiles[0].contains(QStringLiteral("/org/fernwink/"))) << profiles[0].toStdString();
  ASSERT_TRUE(bluez.ok(QStringLiteral("DropLink"), {kPhone}));
  EXPECT_TRUE(heard("lost bluetooth:00:1A:7D:DA:71:13: das Telefon hat die Verbindung beendet")) << out.toStdString();
  // The probe may have ended already while its output was read.
  EXPECT_TRUE(probe.state() == QProcess::NotRunning || probe.waitForFinished(5000));
  EXPECT_EQ(probe.exitCode(), 0) << out.toStdString();
  phone.terminate();
  phone.waitForFinished(3000);
}

}  // namespace
}  // namespace fw::test
