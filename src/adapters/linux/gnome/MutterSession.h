#pragma once
// One remote-desktop session of mutter's (org.gnome.Mutter.RemoteDesktop on
// the session bus), shared by the keyboard and the pointer: created and
// started at the first event, stopped when the last of them is gone. The
// events go out without waiting for their replies, in order on one bus
// connection; an error reply, the session's end or the service leaving
// the bus ends it here too, told in one log line, and every later event
// does nothing.
#include <QDBusError>
#include <QDBusMessage>
#include <QObject>
#include <QVariantList>
#include <memory>
#include <string>

#include "linux/dbus/BusConnection.h"

class QDBusServiceWatcher;

namespace fw {
class ServiceReporter;
}

namespace fw::gnome {

class MutterSession : public QObject {
  Q_OBJECT

 public:
  static std::shared_ptr<MutterSession> open(ServiceReporter& reporter);
  ~MutterSession() override;

  // Whether org.gnome.Mutter.RemoteDesktop has an owner on the session bus.
  static bool offered();

  // Why events cannot be sent; empty while they can. The first call makes
  // and starts the session.
  const std::string& whyNotReady();
  bool lost() const { return lost_; }
  // An event of org.gnome.Mutter.RemoteDesktop.Session, sent without
  // waiting.
  void notify(const char* method, const QVariantList& arguments);

 private slots:
  void answered() {}
  void refused(const QDBusError& error, const QDBusMessage& call);
  void closed();
  void vanished();

 private:
  explicit MutterSession(ServiceReporter& reporter);
  std::string start();
  QDBusMessage call(const QString& path, const QString& interface, const char* method, int timeoutMs);
  // `system`: the bus's own words about it, quoted after the message.
  void lose(const std::string& reason, const std::string& system = {});

  ServiceReporter& reporter_;
  dbus::BusConnection bus_;
  QString path_;
  std::string whyNot_;
  bool tried_ = false;
  bool lost_ = false;
  QDBusServiceWatcher* watcher_ = nullptr;
};

}  // namespace fw::gnome
