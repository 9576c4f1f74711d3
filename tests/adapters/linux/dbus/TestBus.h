#pragma once
// A private D-Bus daemon for one test, and the programs started on it.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace fw::test {

// Sets both bus variables to a socket that does not exist.
void pointBusesNowhere();
// An address where no bus listens.
QString deadBusAddress();

class TestBus {
 public:
  // Starts the daemon; `address()` is empty when that failed.
  TestBus();
  ~TestBus();
  TestBus(const TestBus&) = delete;
  TestBus& operator=(const TestBus&) = delete;

  QString address() const { return address_; }
  QString folder() const { return dir_.path(); }
  // Both bus variables point at this bus, for children and for adapters.
  QProcessEnvironment environment() const;
  void exportToProcess() const;

  // A program on this bus, ended with the bus.
  QProcess& start(const QString& program, const QStringList& arguments);
  bool hasOwner(const QString& name);
  bool waitForName(const QString& name, int timeoutMs = 15000);
  // A call from the test's own connection; the reply or the error.
  QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments = {});

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  std::unique_ptr<QDBusConnection> connection_;
  std::vector<std::unique_ptr<QProcess>> children_;
};

// Runs a program to its end with `environment`, in `folder` when given;
// its standard output, trimmed.
QString runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                const QString& folder = {});

}  // namespace fw::test
