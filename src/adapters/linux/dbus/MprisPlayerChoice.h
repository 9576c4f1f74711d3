#pragma once
// Which MPRIS player on the session bus takes the commands: the player
// named in the settings when it is there, else one that is playing, else
// the first in alphabetical order of bus names.
#include <QString>
#include <QStringList>

namespace fw::dbus {

inline constexpr char kMprisPrefix[] = "org.mpris.MediaPlayer2.";

// The MPRIS players among a bus's names, sorted, so that "the first" is
// the same from one look-up to the next.
QStringList mprisPlayers(const QStringList& busNames);

// A setting names a player by its short name ("mpv", "vlc") or by its whole
// bus name; a player running several instances registers further names
// below its own ("org.mpris.MediaPlayer2.mpv.instance4711"), and those
// match the short name as well. Empty when none matches.
QString namedPlayer(const QStringList& players, const QString& setting);

}  // namespace fw::dbus
