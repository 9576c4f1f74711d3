#pragma once
// The media player's command window as an MPRIS2 player on the session bus.
// "No window" is no MPRIS player on the bus. Every call waits for its reply
// at most kCallTimeoutMs: a command returns once the player has taken it,
// and a stuck player costs that long and a log line, never a hang.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <string>

#include "BusConnection.h"
#include "MprisCommands.h"
#include "platform/MediaPlayerWindow.h"

namespace fw {
class ServiceReporter;
}

namespace fw::dbus {

class MprisMediaPlayer : public MediaPlayerWindow {
 public:
  static constexpr int kCallTimeoutMs = 500;
  static constexpr char kService[] = "Medienspieler";

  // `preferredPlayer`: the player named in the settings ("mpv", "vlc", or a
  // whole bus name); empty for none.
  MprisMediaPlayer(ServiceReporter& reporter, std::string preferredPlayer = {});

  bool exists() override;
  void sendCommand(int id) override;

 private:
  QString choose();
  QStringList players();
  QString firstPlaying(const QStringList& players);
  void announce(const QString& player);

  void callMethod(const QString& player, const QString& method);
  void togglePause(const QString& player);
  void stepVolume(const QString& player, MprisCommand direction);
  std::optional<QVariant> property(const QString& player, const QString& name);
  void setProperty(const QString& player, const QString& name, const QVariant& value);
  // True for a good reply; an error reply is reported as a failed call.
  bool replied(const QDBusMessage& reply, const QString& what);

  ServiceReporter& reporter_;
  QString preferred_;
  BusConnection bus_;
  // The player found by the last exists(), for the command that follows it.
  QString chosen_;
  // The player last named in the log.
  QString announced_;
};

}  // namespace fw::dbus
