#pragma once
// One session of the RemoteDesktop portal (org.freedesktop.portal.RemoteDesktop
// on the session bus), shared by the keyboard and the pointer. It is asked
// for at the first event: CreateSession, SelectDevices (keyboard and
// pointer), Start. Each step is answered later by the Response signal of
// its request, so the portal's consent dialog never holds the program's
// window; events that come while the portal asks are dropped. Once
// granted, an event waits for nothing, but goes out only when the portal
// has answered the one before: xdg-desktop-portal handles each call on a
// thread of its own, and two calls sent together reach its backend in
// either order (a Shift let go before the A it holds).
//
// A dialog cancelled or refused, a portal or bus that is missing: told
// once as a message, later as a log line; no event goes out until the
// link connects again, and the next event after that asks once more. The
// session closed by the portal, the portal leaving the bus or an event
// refused end the session the same way, told in one log line.
//
// Where the portal can keep a grant (version 2 and above), the grant is
// asked to persist, and the restore token it hands out is kept in a file of
// its own and given at the next start.
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <deque>
#include <optional>
#include <memory>
#include <string>

#include "linux/dbus/BusConnection.h"
#include "linux/portal/RestoreTokenFile.h"

class QDBusServiceWatcher;

namespace fw {
class ServiceReporter;
}

namespace fw::portal {

class PortalSession : public QObject {
  Q_OBJECT

 public:
  // `tokenPath`: where the restore token is kept; empty keeps none.
  static std::shared_ptr<PortalSession> open(ServiceReporter& reporter, const std::string& tokenPath);
  ~PortalSession() override;

  // Whether the portal on the session bus offers a keyboard and a pointer.
  static bool offered();

  // True while events can go out. The first call, and the first after a
  // new connect of the link that followed a failure, asks the portal.
  bool ready();
  // Whether events go out now, without asking.
  bool granted() const { return state_ == State::Granted; }
  // How many sessions have ended: what was held in an earlier one is gone.
  unsigned ended() const { return ended_; }
  // An event of org.freedesktop.portal.RemoteDesktop; the session and the
  // empty options go before `arguments`. Queued behind the event whose
  // answer has not come yet.
  void notify(const char* method, const QVariantList& arguments);
  // The link to the phone connected: a session refused, cancelled or lost
  // is asked for again at the next event.
  void linkConnected();

 private slots:
  void response(const QDBusMessage& signal);
  void closed();
  void vanished();

 private:
  enum class State { Idle, Asking, Granted, Failed };
  enum class Step { Create, Select, Start };

  PortalSession(ServiceReporter& reporter, const std::string& tokenPath);
  void ask();
  void versionRead(const QDBusMessage& reply);
  void request(Step step, const char* method, QVariantList arguments, QVariantMap options);
  void created(const QVariantMap& results);
  void selected();
  void started(const QVariantMap& results);
  QString nextToken();
  QString requestPath(const QString& token);
  // A failure before the grant: told, nothing goes out until the next
  // connect.
  void giveUp(const std::string& reason);
  // The end of a granted session; `stillOpen` when the portal has not
  // closed it itself.
  // `system`: the bus's own words about it, quoted after the message.
  void lose(const std::string& reason, bool stillOpen = true, const std::string& system = {});
  void closeSession();
  void sendNext();
  void answered(const QDBusMessage& reply);
  // Sends what is queued and waits for it, at exit.
  void drain();

  ServiceReporter& reporter_;
  dbus::BusConnection bus_;
  RestoreTokenFile token_;
  State state_ = State::Idle;
  Step step_ = Step::Create;
  QString pendingRequest_;
  QString session_;
  unsigned version_ = 0;
  unsigned ended_ = 0;
  bool told_ = false;
  QDBusServiceWatcher* watcher_ = nullptr;
  std::deque<QDBusMessage> queue_;
  bool inFlight_ = false;
  std::optional<QDBusPendingCall> lastSent_;
};

}  // namespace fw::portal
