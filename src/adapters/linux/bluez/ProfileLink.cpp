#include "ProfileLink.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QtDebug>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "BluezErrors.h"
#include "BluezNames.h"
#include "text/OutsideText.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::bluez {
namespace {

const QString kProfileName = QStringLiteral("Fernwink");

// Each link has its own object: a NewConnection meant for a link given up
// meets no object and is refused, and never lands on a later link.
QString nextProfilePath() {
  static std::atomic<int> counter{0};
  return QStringLiteral("/org/fernwink/serial%1_%2").arg(::getpid()).arg(++counter);
}

const char kIntrospection[] = R"(<interface name="org.bluez.Profile1">
  <method name="Release"/>
  <method name="NewConnection"><arg type="o" direction="in"/><arg type="h" direction="in"/><arg type="a{sv}" direction="in"/></method>
  <method name="RequestDisconnection"><arg type="o" direction="in"/></method>
</interface>
)";

}  // namespace

ProfileLink::ProfileLink(QDBusConnection& bus, LinkTarget target, Opened opened, std::function<void()> readable,
                         std::function<void(const std::string&)> ended)
    : bus_(bus),
      target_(std::move(target)),
      path_(nextProfilePath()),
      opened_(std::move(opened)),
      readable_(std::move(readable)),
      ended_(std::move(ended)),
      calls_(std::make_unique<QObject>()) {}

ProfileLink::~ProfileLink() { shut(); }

template <typename Answered>
void ProfileLink::callBluez(const QString& path, const QString& interface, const QString& method,
                            const QVariantList& arguments, int timeoutMs, Answered answered) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeoutMs), calls_.get());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, calls_.get(),
                   [this, answered](QDBusPendingCallWatcher* w) {
                     w->deleteLater();
                     if (!shut_) (this->*answered)(w->reply());
                   });
}

void ProfileLink::start() {
  if (!bus_.registerVirtualObject(path_, this))
    return fail(withOutsideText("Das Bluetooth-Profil lässt sich auf dem Bus nicht anmelden: "_cp1252,
                                path_.toStdString(), ""));
  objectRegistered_ = true;
  const QVariantMap options{{QStringLiteral("Role"), QStringLiteral("client")}, {QStringLiteral("Name"), kProfileName}};
  callBluez(QStringLiteral("/org/bluez"), kProfileManager, QStringLiteral("RegisterProfile"),
            {QVariant::fromValue(QDBusObjectPath(path_)), target_.uuid, options}, -1, &ProfileLink::registered);
  // Taken back at the shut even while BlueZ has not answered yet: it
  // handles the two calls in the order they were sent.
  profileRegistered_ = true;
}

void ProfileLink::registered(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage) {
    profileRegistered_ = false;
    qWarning("Bluetooth: RegisterProfile abgelehnt (Systemmeldung: \"%s: %s\")", qPrintable(reply.errorName()),
             qPrintable(reply.errorMessage()));
    return fail(reasonFor(reply.errorName(), reply.errorMessage()));
  }
  callBluez(target_.devicePath, kDevice, QStringLiteral("ConnectProfile"), {target_.uuid}, kConnectTimeoutMs,
            &ProfileLink::connectAnswered);
}

void ProfileLink::connectAnswered(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage) {
    qWarning("Bluetooth: ConnectProfile %s abgelehnt (Systemmeldung: \"%s: %s\")", qPrintable(target_.devicePath),
             qPrintable(reply.errorName()), qPrintable(reply.errorMessage()));
    return fail(reasonFor(reply.errorName(), reply.errorMessage()));
  }
  connectAnswered_ = true;
  // BlueZ hands the socket over before it answers; should an answer ever
  // come first, the socket's arrival completes the open.
  if (connected()) succeed();
}

// QtDBus holds its object tree while it hands a call to this object, so
// what follows from a call (the open done, the link ended, the object
// unregistered) happens at the next turn of the event loop.
bool ProfileLink::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.interface() != kProfile) return false;
  const QString member = message.member();
  if (member == QLatin1String("NewConnection")) {
    if (shut_ || connected() || message.arguments().value(0).value<QDBusObjectPath>().path() != target_.devicePath) {
      connection.send(message.createErrorReply(QStringLiteral("org.bluez.Error.Rejected"), QStringLiteral("not awaited")));
      return true;
    }
    newConnection(message);
    connection.send(message.createReply());
    later([this] {
      if (connectAnswered_) succeed();
    });
    return true;
  }
  connection.send(message.createReply());
  if (member == QLatin1String("RequestDisconnection") || member == QLatin1String("Release")) {
    const std::string why = member == QLatin1String("Release") ? "BlueZ hat das Profil freigegeben"
                                                               : "BlueZ verlangt die Trennung";
    later([this, why] {
      if (connected() && connectAnswered_) {
        if (ended_) ended_(why);
      } else {
        fail("Bluetooth-Fehler: " + why);
      }
    });
  }
  return true;
}

void ProfileLink::later(std::function<void()> what) {
  if (shut_) return;
  QMetaObject::invokeMethod(
      calls_.get(), [this, what = std::move(what)] {
        if (!shut_) what();
      },
      Qt::QueuedConnection);
}

QString ProfileLink::introspect(const QString& /*path*/) const { return QString::fromLatin1(kIntrospection); }

void ProfileLink::newConnection(const QDBusMessage& message) {
  const QDBusUnixFileDescriptor handed = message.arguments().value(1).value<QDBusUnixFileDescriptor>();
  fd_ = handed.isValid() ? ::fcntl(handed.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
  if (fd_ < 0) return;
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, calls_.get());
  QObject::connect(notifier_, &QSocketNotifier::activated, calls_.get(), [this] {
    if (!shut_ && readable_) readable_();
  });
  qInfo("Bluetooth: %s verbunden über %s", qPrintable(target_.devicePath), qPrintable(path_));
}

QByteArray ProfileLink::readAvailable() {
  QByteArray data;
  if (!connected() || !endReason_.empty()) return data;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      data.append(buffer, n);
      continue;
    }
    if (n == 0) endReason_ = "das Telefon hat die Verbindung beendet";
    else if (errno == EINTR) continue;
    else if (errno != EAGAIN && errno != EWOULDBLOCK) endReason_ = withSystemMessage("Lesefehler", std::strerror(errno));
    break;
  }
  // An ended socket stays readable: it is not watched any more.
  if (!endReason_.empty() && notifier_) notifier_->setEnabled(false);
  return data;
}

bool ProfileLink::write(std::string_view bytes, std::string& why) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return why = std::strerror(errno), false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void ProfileLink::fail(const std::string& reason) {
  Opened opened = std::move(opened_);
  opened_ = nullptr;
  shut();
  if (opened) opened(false, reason);
}

void ProfileLink::succeed() {
  Opened opened = std::move(opened_);
  opened_ = nullptr;
  if (opened) opened(true, {});
}

// Sent without a watcher: nothing waits for BlueZ's answer.
void ProfileLink::send(const QString& path, const QString& interface, const QString& method,
                       const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
  call.setArguments(arguments);
  bus_.send(call);
}

// The shut may come from an answer's or the socket's own handler, so the
// watchers and the notifier are only cut off here and deleted later.
void ProfileLink::shut() {
  if (shut_) return;
  shut_ = true;
  if (notifier_) notifier_->setEnabled(false);
  for (QObject* child : calls_->children()) child->disconnect();
  calls_.release()->deleteLater();
  notifier_ = nullptr;
  if (fd_ >= 0) {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
    send(target_.devicePath, kDevice, QStringLiteral("DisconnectProfile"), {target_.uuid});
  }
  if (profileRegistered_)
    send(QStringLiteral("/org/bluez"), kProfileManager, QStringLiteral("UnregisterProfile"),
         {QVariant::fromValue(QDBusObjectPath(path_))});
  if (objectRegistered_) bus_.unregisterObject(path_);
  profileRegistered_ = objectRegistered_ = false;
}

}  // namespace fw::bluez
