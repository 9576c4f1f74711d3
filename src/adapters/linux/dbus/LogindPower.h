#pragma once
// Restart and shutdown through systemd-logind on the system bus: the
// machine goes down at the scheduled time even if Fernwink has ended by
// then, as with the system's shutdown program. The message is logind's
// wall message, which it sends to the users' terminals as the time nears
// and writes to the journal; it is also written to the program's log.
//
// The calls do not wait: a polkit agent may ask for a password first. A
// refusal (polkit, missing rights) is reported as a failed call with
// D-Bus's error text, a log line; a missing logind or system bus is told
// once as unavailable, later calls each as failed.
#include <QObject>
#include <QString>

#include "BusConnection.h"
#include "platform/Power.h"
#include "platform/TellOnce.h"

namespace fw {
class ServiceReporter;
}

namespace fw::dbus {

class LogindPower : public Power {
 public:
  static constexpr char kService[] = "Neustart/Herunterfahren";

  explicit LogindPower(ServiceReporter& reporter);

  void schedule(PowerAction action, int seconds, std::string_view message) override;
  void abort() override;

 private:
  void send(const QString& method, const QVariantList& arguments);
  void answered(const QString& method, const QDBusMessage& reply);
  void missing(const std::string& reason);

  ServiceReporter& reporter_;
  BusConnection bus_;
  // Owns the watchers of pending calls: their answers are dropped when the
  // adapter goes away first.
  QObject calls_;
  TellOnce missing_{reporter_};
};

}  // namespace fw::dbus
