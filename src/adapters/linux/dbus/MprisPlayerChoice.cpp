#include "MprisPlayerChoice.h"

namespace fw::dbus {

QStringList mprisPlayers(const QStringList& busNames) {
  QStringList players;
  for (const QString& name : busNames)
    if (name.startsWith(QLatin1String(kMprisPrefix)) && name.size() > qsizetype(sizeof kMprisPrefix - 1))
      players << name;
  players.sort();
  return players;
}

QString namedPlayer(const QStringList& players, const QString& setting) {
  if (setting.isEmpty()) return {};
  const QString full = setting.startsWith(QLatin1String(kMprisPrefix)) ? setting : QLatin1String(kMprisPrefix) + setting;
  for (const QString& player : players)
    if (player == full || player.startsWith(full + QLatin1Char('.'))) return player;
  return {};
}

}  // namespace fw::dbus
