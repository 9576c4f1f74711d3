#include "MprisMediaPlayer.h"

#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <utility>
#include <vector>

#include "MprisPlayerChoice.h"
#include "platform/ServiceReporter.h"

namespace fw::dbus {
namespace {

const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

std::string text(const QString& s) { return s.toStdString(); }

QDBusMessage propertyGet(const QString& player, const QString& name) {
  QDBusMessage get = QDBusMessage::createMethodCall(player, kPlayerPath, kProperties, QStringLiteral("Get"));
  get << kPlayerInterface << name;
  return get;
}

}  // namespace

MprisMediaPlayer::MprisMediaPlayer(ServiceReporter& reporter, std::string preferredPlayer)
    : reporter_(reporter),
      preferred_(QString::fromStdString(preferredPlayer)),
      bus_(QDBusConnection::SessionBus, QStringLiteral("mpris")) {
  if (!bus_.connected()) reporter_.unavailable(kService, withErrorOf("kein Sitzungsbus", bus_));
}

bool MprisMediaPlayer::exists() {
  chosen_ = choose();
  return !chosen_.isEmpty();
}

void MprisMediaPlayer::sendCommand(int id) {
  QString player = std::exchange(chosen_, {});
  if (player.isEmpty()) player = choose();
  if (player.isEmpty()) return;
  const MprisRequest request = mprisRequest(id);
  switch (request.command) {
    case MprisCommand::Method: callMethod(player, request.method); break;
    case MprisCommand::TogglePause: togglePause(player); break;
    case MprisCommand::VolumeUp:
    case MprisCommand::VolumeDown: stepVolume(player, request.command); break;
    case MprisCommand::Unknown: reporter_.failed(kService, "unbekannter Befehl " + std::to_string(id)); break;
  }
}

QString MprisMediaPlayer::choose() {
  if (!bus_.connected()) return {};
  const QStringList found = players();
  QString player = namedPlayer(found, preferred_);
  if (player.isEmpty() && found.size() > 1) player = firstPlaying(found);
  if (player.isEmpty() && !found.isEmpty()) player = found.front();
  announce(player);
  return player;
}

QStringList MprisMediaPlayer::players() {
  const QDBusMessage list =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
  const QDBusMessage reply = bus_.call(list, kCallTimeoutMs);
  if (!replied(reply, QStringLiteral("ListNames"))) return {};
  return mprisPlayers(reply.arguments().value(0).toStringList());
}

// All players are asked at once, so that a stuck one costs one timeout in
// all, not one each.
QString MprisMediaPlayer::firstPlaying(const QStringList& players) {
  std::vector<QDBusPendingCall> asked;
  for (const QString& player : players)
    asked.push_back(bus_.get().asyncCall(propertyGet(player, QStringLiteral("PlaybackStatus")), kCallTimeoutMs));
  QString playing;
  for (size_t i = 0; i < asked.size(); ++i) {
    QDBusPendingReply<QDBusVariant> status = asked[i];
    status.waitForFinished();
    if (playing.isEmpty() && status.isValid() && status.value().variant().toString() == QLatin1String("Playing"))
      playing = players[static_cast<qsizetype>(i)];
  }
  return playing;
}

// The log says which player the commands go to, each time that changes.
void MprisMediaPlayer::announce(const QString& player) {
  if (player.isEmpty() || player == announced_) return;
  announced_ = player;
  reporter_.using_(kService, "MPRIS " + text(player));
}

void MprisMediaPlayer::callMethod(const QString& player, const QString& method) {
  const QDBusMessage call = QDBusMessage::createMethodCall(player, kPlayerPath, kPlayerInterface, method);
  replied(bus_.call(call, kCallTimeoutMs), method);
}

// Winamp's pause acts on a title that plays or is paused; a stopped player
// stays stopped.
void MprisMediaPlayer::togglePause(const QString& player) {
  const std::optional<QVariant> status = property(player, QStringLiteral("PlaybackStatus"));
  if (!status || status->toString() == QLatin1String("Stopped")) return;
  callMethod(player, QStringLiteral("PlayPause"));
}

void MprisMediaPlayer::stepVolume(const QString& player, MprisCommand direction) {
  const std::optional<QVariant> volume = property(player, QStringLiteral("Volume"));
  if (!volume) return;
  const double now = volume->toDouble();
  const double next = steppedVolume(now, direction);
  if (next != now) setProperty(player, QStringLiteral("Volume"), next);
}

std::optional<QVariant> MprisMediaPlayer::property(const QString& player, const QString& name) {
  const QDBusMessage reply = bus_.call(propertyGet(player, name), kCallTimeoutMs);
  if (!replied(reply, name)) return std::nullopt;
  return reply.arguments().value(0).value<QDBusVariant>().variant();
}

void MprisMediaPlayer::setProperty(const QString& player, const QString& name, const QVariant& value) {
  QDBusMessage set = QDBusMessage::createMethodCall(player, kPlayerPath, kProperties, QStringLiteral("Set"));
  set << kPlayerInterface << name << QVariant::fromValue(QDBusVariant(value));
  replied(bus_.call(set, kCallTimeoutMs), name);
}

bool MprisMediaPlayer::replied(const QDBusMessage& reply, const QString& what) {
  if (reply.type() != QDBusMessage::ErrorMessage) return true;
  reporter_.failed(kService, withErrorOf(text(what) + " schlug fehl", reply));
  return false;
}

}  // namespace fw::dbus
