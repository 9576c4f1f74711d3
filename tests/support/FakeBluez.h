#pragma once
// A fake BlueZ for one test (fake_bluez.py on python3-dbusmock) on a system
// bus of the test's own: a dbus-daemon with the system bus's deny-by-default
// policy and BlueZ's own policy, whose socket any local user may reach.
// While it runs, DBUS_SYSTEM_BUS_ADDRESS names its bus. The test drives the
// fake through org.bluez.Mock on /.
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace fw::test {

inline const QString kSerialPortUuid = QStringLiteral("00001101-0000-1000-8000-00805f9b34fb");
inline const QString kDialUpUuid = QStringLiteral("00001103-0000-1000-8000-00805f9b34fb");

class FakeBluez {
 public:
  // `withBluez` false: the bus alone, no BlueZ on it.
  explicit FakeBluez(bool withBluez = true);
  ~FakeBluez();
  FakeBluez(const FakeBluez&) = delete;
  FakeBluez& operator=(const FakeBluez&) = delete;

  bool ready() const { return ready_; }
  QString error() const { return error_; }
  QString address() const { return address_; }
  QString folder() const { return dir_.path(); }

  // A call of org.bluez.Mock; the reply or the error.
  QDBusMessage control(const QString& method, const QVariantList& arguments = {});
  // The same, true when it was answered without an error.
  bool ok(const QString& method, const QVariantList& arguments = {});

  // One adapter "hci0" and a paired phone with the Serial Port service.
  bool addPhone(const QString& address, const QString& alias, const QStringList& uuids = {kSerialPortUuid},
                bool paired = true);
  QByteArray phoneReceived(const QString& address);
  // The profiles registered: "owner path uuid role" each.
  QStringList profiles();

 private:
  bool startDaemon();
  bool waitForBluez();

  QTemporaryDir dir_;
  QProcess daemon_;
  QProcess mock_;
  QString address_;
  QString error_;
  std::unique_ptr<QDBusConnection> connection_;
  bool ready_ = false;
};

}  // namespace fw::test
