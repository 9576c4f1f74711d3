#include "LogindPower.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <chrono>
#include <string>

#include "platform/ServiceReporter.h"
#include "text/DisplayText.h"

namespace fw::dbus {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// logind takes the time as CLOCK_REALTIME microseconds.
qulonglong realtimeMicrosecondsIn(int seconds) {
  using namespace std::chrono;
  const auto at = system_clock::now() + std::chrono::seconds(seconds);
  return static_cast<qulonglong>(duration_cast<microseconds>(at.time_since_epoch()).count());
}

bool isMissingService(const QString& errorName) {
  return errorName == QDBusError::errorString(QDBusError::ServiceUnknown) ||
         errorName == QDBusError::errorString(QDBusError::NoServer) ||
         errorName == QDBusError::errorString(QDBusError::Disconnected);
}

}  // namespace

LogindPower::LogindPower(ServiceReporter& reporter)
    : reporter_(reporter), bus_(QDBusConnection::SystemBus, QStringLiteral("logind")) {
  if (bus_.connected()) reporter_.using_(kService, "systemd-logind");
}

void LogindPower::schedule(PowerAction action, int seconds, std::string_view message) {
  const QString utf8 = QString::fromStdString(displayText(message));
  qInfo("%s in %d s: %s", kService, seconds, qPrintable(utf8));
  // Before the schedule, which is when logind picks the message up.
  send(QStringLiteral("SetWallMessage"), {utf8, true});
  const QString type = action == PowerAction::Restart ? QStringLiteral("reboot") : QStringLiteral("poweroff");
  send(QStringLiteral("ScheduleShutdown"), {type, realtimeMicrosecondsIn(seconds)});
}

void LogindPower::abort() { send(QStringLiteral("CancelScheduledShutdown"), {}); }

void LogindPower::send(const QString& method, const QVariantList& arguments) {
  if (!bus_.connected()) return missing(withErrorOf("kein Systembus", bus_));
  QDBusMessage call = QDBusMessage::createMethodCall(kLogind, kManagerPath, kManager, method);
  call.setArguments(arguments);
  call.setInteractiveAuthorizationAllowed(true);
  auto* watcher = new QDBusPendingCallWatcher(bus_.get().asyncCall(call), &calls_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &calls_, [this, method](QDBusPendingCallWatcher* w) {
    answered(method, w->reply());
    w->deleteLater();
  });
}

void LogindPower::answered(const QString& method, const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ErrorMessage) return;
  const std::string reason = withErrorOf(method.toStdString() + " schlug fehl", reply);
  if (isMissingService(reply.errorName())) return missing(reason);
  reporter_.failed(kService, reason);
}

void LogindPower::missing(const std::string& reason) {
  if (!missing_.unavailable(kService, reason)) reporter_.failed(kService, reason);
}

}  // namespace fw::dbus
