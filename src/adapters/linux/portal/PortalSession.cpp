#include "linux/portal/PortalSession.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::portal {

namespace {

constexpr std::string_view kService = "Portal";
const QString kBusName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// AvailableDeviceTypes and SelectDevices' types.
constexpr uint kKeyboard = 1, kPointer = 2;
// The version from which a grant can persist (persist_mode, restore_token).
constexpr uint kPersistingVersion = 2;
// persist_mode: until the user revokes it.
constexpr uint kPersistUntilRevoked = 2;
// Only reading the version and the requests' handles wait this long; the
// dialog's answer may take as long as the user likes.
constexpr int kCallMs = 5000;
// At exit: long enough for the portal to take the last releases first.
constexpr int kCloseMs = 1000;
// The Response codes of a request.
constexpr uint kCancelled = 1;

std::string text(const QString& s) { return s.toStdString(); }

std::string askAgain() { return ": Tasten und Maus gehen erst nach der nächsten Verbindung wieder hinaus"_cp1252; }

QDBusMessage portalCall(const QString& interface, const QString& method, const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kBusName, kPath, interface, method);
  message.setArguments(arguments);
  return message;
}

}  // namespace

std::shared_ptr<PortalSession> PortalSession::open(ServiceReporter& reporter, const std::string& tokenPath) {
  return std::shared_ptr<PortalSession>(new PortalSession(reporter, tokenPath));
}

PortalSession::PortalSession(ServiceReporter& reporter, const std::string& tokenPath)
    : reporter_(reporter), bus_(QDBusConnection::SessionBus, QStringLiteral("portal")), token_(tokenPath) {}

PortalSession::~PortalSession() {
  if (state_ != State::Granted) return;
  drain();
  if (state_ == State::Granted) closeSession();
}

bool PortalSession::offered() {
  dbus::BusConnection bus(QDBusConnection::SessionBus, QStringLiteral("portal-probe"));
  if (!bus.connected()) return false;
  const QDBusMessage reply = bus.call(
      portalCall(kProperties, QStringLiteral("Get"), {kInterface, QStringLiteral("AvailableDeviceTypes")}), kCallMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return false;
  const uint types = reply.arguments().value(0).value<QDBusVariant>().variant().toUInt();
  return (types & (kKeyboard | kPointer)) == (kKeyboard | kPointer);
}

bool PortalSession::ready() {
  if (state_ == State::Idle) ask();
  return state_ == State::Granted;
}

void PortalSession::linkConnected() {
  if (state_ == State::Failed) state_ = State::Idle;
}

void PortalSession::ask() {
  state_ = State::Asking;
  if (!bus_.connected()) return giveUp(dbus::withErrorOf("kein Sitzungsbus", bus_));
  if (!watcher_) {
    watcher_ = new QDBusServiceWatcher(kBusName, bus_.get(), QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &PortalSession::vanished);
  }
  auto* call = new QDBusPendingCallWatcher(
      bus_.get().asyncCall(portalCall(kProperties, QStringLiteral("Get"), {kInterface, QStringLiteral("version")}),
                           kCallMs),
      this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    versionRead(done->reply());
  });
}

void PortalSession::versionRead(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage)
    return giveUp(dbus::withErrorOf(text(kInterface) + " fehlt auf dem Sitzungsbus", reply));
  version_ = reply.arguments().value(0).value<QDBusVariant>().variant().toUInt();
  request(Step::Create, "CreateSession", {}, {{QStringLiteral("session_handle_token"), nextToken()}});
}

// The request's object is known before the call (its handle token makes
// its path), so its Response cannot come before the match for it.
void PortalSession::request(Step step, const char* method, QVariantList arguments, QVariantMap options) {
  step_ = step;
  const QString token = nextToken();
  options.insert(QStringLiteral("handle_token"), token);
  pendingRequest_ = requestPath(token);
  bus_.get().connect(kBusName, pendingRequest_, kRequestInterface, QStringLiteral("Response"), this,
                     SLOT(response(QDBusMessage)));
  arguments.append(options);
  auto* call = new QDBusPendingCallWatcher(
      bus_.get().asyncCall(portalCall(kInterface, QString::fromLatin1(method), arguments), kCallMs), this);
  const std::string name = method;
  connect(call, &QDBusPendingCallWatcher::finished, this, [this, name](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    const QDBusMessage reply = done->reply();
    if (reply.type() != QDBusMessage::ReplyMessage)
      return giveUp(dbus::withErrorOf(name + " abgelehnt", reply));
    // A portal older than handle tokens names another request object.
    const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (!handle.isEmpty() && handle != pendingRequest_) {
      bus_.get().connect(kBusName, handle, kRequestInterface, QStringLiteral("Response"), this,
                         SLOT(response(QDBusMessage)));
      pendingRequest_ = handle;
    }
  });
}

void PortalSession::response(const QDBusMessage& signal) {
  if (signal.path() != pendingRequest_ || state_ != State::Asking) return;
  bus_.get().disconnect(kBusName, pendingRequest_, kRequestInterface, QStringLiteral("Response"), this,
                        SLOT(response(QDBusMessage)));
  pendingRequest_.clear();
  const uint code = signal.arguments().value(0).toUInt();
  const QVariantMap results = qdbus_cast<QVariantMap>(signal.arguments().value(1));
  if (code != 0) {
    if (step_ == Step::Start && code == kCancelled)
      return giveUp("der Dialog zur Fernsteuerung wurde abgebrochen" + askAgain());
    if (step_ == Step::Start) return giveUp("die Fernsteuerung wurde verweigert" + askAgain());
    const char* what = step_ == Step::Create ? "CreateSession" : "SelectDevices";
    return giveUp(std::string(what) + " abgelehnt (Antwort " + std::to_string(code) + ")" + askAgain());
  }
  switch (step_) {
    case Step::Create: return created(results);
    case Step::Select: return selected();
    case Step::Start: return started(results);
  }
}

void PortalSession::created(const QVariantMap& results) {
  session_ = results.value(QStringLiteral("session_handle")).toString();
  if (session_.isEmpty()) return giveUp(text(kInterface) + " gibt keine Sitzung heraus");
  bus_.get().connect(kBusName, session_, kSessionInterface, QStringLiteral("Closed"), this, SLOT(closed()));
  QVariantMap options{{QStringLiteral("types"), kKeyboard | kPointer}};
  if (version_ >= kPersistingVersion) {
    options.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
    const std::string kept = token_.load();
    if (!kept.empty()) options.insert(QStringLiteral("restore_token"), QString::fromStdString(kept));
  }
  request(Step::Select, "SelectDevices", {QVariant::fromValue(QDBusObjectPath(session_))}, options);
}

// The parent window is left empty: the dialog is the portal's own, and the
// program's window may be hidden in the tray.
void PortalSession::selected() {
  request(Step::Start, "Start", {QVariant::fromValue(QDBusObjectPath(session_)), QString()}, {});
}

void PortalSession::started(const QVariantMap& results) {
  const uint devices = results.value(QStringLiteral("devices")).toUInt();
  if ((devices & (kKeyboard | kPointer)) != (kKeyboard | kPointer))
    return giveUp("das Portal gewährt nicht Tastatur und Maus (devices "_cp1252 + std::to_string(devices) + ")" +
                  askAgain());
  state_ = State::Granted;
  reporter_.using_(kService, "Sitzung " + text(session_) + " von " + text(kInterface) + " (Version " +
                                 std::to_string(version_) + ")");
  const QString restore = results.value(QStringLiteral("restore_token")).toString();
  std::string reason;
  if (!restore.isEmpty() && !token_.save(restore.toStdString(), reason))
    reporter_.failed(kService, withOutsideAndSystemMessage(
                                   "der Schlüssel für die nächste Freigabe lässt sich nicht schreiben: "_cp1252,
                                   token_.path(), reason));
}

void PortalSession::giveUp(const std::string& reason) {
  if (state_ == State::Failed) return;
  state_ = State::Failed;
  pendingRequest_.clear();
  if (!session_.isEmpty()) closeSession();
  if (!told_)
    reporter_.unavailable(kService, reason);
  else
    reporter_.failed(kService, reason);
  told_ = true;
}

void PortalSession::notify(const char* method, const QVariantList& arguments) {
  if (state_ != State::Granted) return;
  QVariantList all{QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap{}};
  all.append(arguments);
  queue_.push_back(portalCall(kInterface, QString::fromLatin1(method), all));
  if (!inFlight_) sendNext();
}

void PortalSession::sendNext() {
  if (queue_.empty() || state_ != State::Granted) return;
  inFlight_ = true;
  lastSent_.emplace(bus_.get().asyncCall(queue_.front(), kCallMs));
  queue_.pop_front();
  auto* call = new QDBusPendingCallWatcher(*lastSent_, this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    answered(done->reply());
  });
}

void PortalSession::answered(const QDBusMessage& reply) {
  inFlight_ = false;
  if (reply.type() == QDBusMessage::ErrorMessage) return lose("Ereignis abgelehnt", true, text(dbus::errorText(reply)));
  sendNext();
}

void PortalSession::drain() {
  if (inFlight_ && lastSent_) {
    lastSent_->waitForFinished();
    if (lastSent_->isError())
      return lose("Ereignis abgelehnt", true,
                  text(lastSent_->error().name()) + ": " + text(lastSent_->error().message()));
  }
  inFlight_ = false;
  while (!queue_.empty() && state_ == State::Granted) {
    const QDBusMessage reply = bus_.call(queue_.front(), kCloseMs);
    queue_.pop_front();
    if (reply.type() == QDBusMessage::ErrorMessage) lose("Ereignis abgelehnt", true, text(dbus::errorText(reply)));
  }
}

void PortalSession::closed() {
  if (state_ == State::Asking) {
    session_.clear();
    return giveUp("das Portal hat die Sitzung geschlossen" + askAgain());
  }
  lose("das Portal hat sie geschlossen", false);
}

void PortalSession::vanished() {
  if (state_ == State::Asking) {
    session_.clear();
    return giveUp(text(kBusName) + " hat den Sitzungsbus verlassen" + askAgain());
  }
  lose(text(kBusName) + " hat den Sitzungsbus verlassen", false);
}

void PortalSession::lose(const std::string& reason, bool stillOpen, const std::string& system) {
  if (state_ != State::Granted) return;
  state_ = State::Failed;
  queue_.clear();
  ++ended_;
  const std::string path = text(session_);
  if (stillOpen)
    closeSession();
  else
    session_.clear();
  reporter_.failed(kService,
                   withSystemMessage("die Fernsteuerungssitzung " + path + " ist beendet (" + reason + ")" + askAgain(), system));
}

// Waited for: the releases sent just before must reach the portal, and a
// session left open would keep its grant.
void PortalSession::closeSession() {
  const QString path = session_;
  session_.clear();
  bus_.get().disconnect(kBusName, path, kSessionInterface, QStringLiteral("Closed"), this, SLOT(closed()));
  const QDBusMessage reply =
      bus_.call(QDBusMessage::createMethodCall(kBusName, path, kSessionInterface, QStringLiteral("Close")), kCloseMs);
  if (reply.type() == QDBusMessage::ErrorMessage && state_ == State::Granted)
    reporter_.failed(kService,
                     dbus::withErrorOf("die Sitzung " + text(path) + " lässt sich nicht schließen"_cp1252, reply));
}

QString PortalSession::nextToken() {
  static unsigned counter = 0;
  return QStringLiteral("fernwink%1").arg(++counter);
}

// The portal's rule: the caller's unique name without its ':' and with
// '_' for each '.'.
QString PortalSession::requestPath(const QString& token) {
  QString sender = bus_.get().baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

}  // namespace fw::portal
