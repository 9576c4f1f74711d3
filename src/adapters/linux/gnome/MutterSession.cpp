#include "linux/gnome/MutterSession.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::gnome {

namespace {

constexpr std::string_view kService = "GNOME";
const QString kBusName = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kPath = QStringLiteral("/org/gnome/Mutter/RemoteDesktop");
const QString kSessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
// The session is made once, at the first event; mutter answers in a few
// milliseconds, so only a stuck compositor meets this limit.
constexpr int kStartMs = 2000;
// At exit: long enough for mutter to let go of what the last events held.
constexpr int kStopMs = 1000;

std::string text(const QString& s) { return s.toStdString(); }

}  // namespace

std::shared_ptr<MutterSession> MutterSession::open(ServiceReporter& reporter) {
  return std::shared_ptr<MutterSession>(new MutterSession(reporter));
}

MutterSession::MutterSession(ServiceReporter& reporter)
    : reporter_(reporter), bus_(QDBusConnection::SessionBus, QStringLiteral("mutter")) {}

MutterSession::~MutterSession() {
  // Waited for: the releases sent just before must reach mutter, and a
  // session left running would hold its virtual devices.
  if (!path_.isEmpty() && !lost_) {
    const QDBusMessage reply = call(path_, kSessionInterface, "Stop", kStopMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
      reporter_.failed(kService,
                       dbus::withErrorOf("die Sitzung " + text(path_) + " lässt sich nicht beenden"_cp1252, reply));
  }
}

bool MutterSession::offered() {
  dbus::BusConnection bus(QDBusConnection::SessionBus, QStringLiteral("mutter-probe"));
  if (!bus.connected() || !bus.get().interface()) return false;
  return bus.get().interface()->isServiceRegistered(kBusName).value();
}

const std::string& MutterSession::whyNotReady() {
  if (!tried_) {
    tried_ = true;
    whyNot_ = start();
    if (whyNot_.empty()) reporter_.using_(kService, "Sitzung " + text(path_) + " von " + text(kBusName));
  }
  return whyNot_;
}

std::string MutterSession::start() {
  if (!bus_.connected()) return dbus::withErrorOf("kein Sitzungsbus", bus_);
  const QDBusMessage created = call(kPath, kBusName, "CreateSession", kStartMs);
  if (created.type() != QDBusMessage::ReplyMessage)
    return dbus::withErrorOf(text(kBusName) + " fehlt auf dem Sitzungsbus", created);
  path_ = created.arguments().value(0).value<QDBusObjectPath>().path();
  if (path_.isEmpty()) return text(kBusName) + " gibt keine Sitzung heraus";
  QDBusConnection& c = bus_.get();
  c.connect(kBusName, path_, kSessionInterface, QStringLiteral("Closed"), this, SLOT(closed()));
  watcher_ = new QDBusServiceWatcher(kBusName, c, QDBusServiceWatcher::WatchForUnregistration, this);
  connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &MutterSession::vanished);
  const QDBusMessage started = call(path_, kSessionInterface, "Start", kStartMs);
  if (started.type() != QDBusMessage::ReplyMessage) {
    const std::string why = dbus::withErrorOf("die Sitzung " + text(path_) + " startet nicht", started);
    path_.clear();
    return why;
  }
  return "";
}

QDBusMessage MutterSession::call(const QString& path, const QString& interface, const char* method, int timeoutMs) {
  return bus_.call(QDBusMessage::createMethodCall(kBusName, path, interface, QString::fromLatin1(method)),
                   timeoutMs);
}

void MutterSession::notify(const char* method, const QVariantList& arguments) {
  if (lost_ || path_.isEmpty()) return;
  QDBusMessage message = QDBusMessage::createMethodCall(kBusName, path_, kSessionInterface, QString::fromLatin1(method));
  message.setArguments(arguments);
  if (!bus_.get().callWithCallback(message, this, SLOT(answered()), SLOT(refused(QDBusError, QDBusMessage))))
    lose("der Sitzungsbus ist nicht mehr da");
}

void MutterSession::refused(const QDBusError& error, const QDBusMessage& call) {
  lose(text(call.member()) + " abgelehnt", text(error.name()) + ": " + text(error.message()));
}

void MutterSession::closed() { lose("mutter hat sie geschlossen"); }

void MutterSession::vanished() { lose(text(kBusName) + " hat den Sitzungsbus verlassen"); }

void MutterSession::lose(const std::string& reason, const std::string& system) {
  if (lost_) return;
  lost_ = true;
  reporter_.failed(kService, withSystemMessage("die Fernsteuerungssitzung " + text(path_) + " ist beendet (" + reason +
                                                  "): Tasten und Maus gehen nicht mehr hinaus",
                                              system));
}

}  // namespace fw::gnome
