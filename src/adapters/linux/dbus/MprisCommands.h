#pragma once
// The player commands of a KeyMap (Winamp's command identifiers) as MPRIS
// asks for them.
#include <QString>

namespace fw::dbus {

enum class MprisCommand { Method, TogglePause, VolumeUp, VolumeDown, Unknown };

struct MprisRequest {
  MprisCommand command;
  // The Player method for MprisCommand::Method.
  QString method;
};

MprisRequest mprisRequest(int id);

// One volume step is 5 % of MPRIS's 0..1 scale. A step never passes the
// ends: up stops at 1, down at 0; a volume a player allows above 1 is not
// raised further, only lowered.
inline constexpr double kVolumeStep = 0.05;
// The volume after one step; `volume` itself when the step changes nothing.
double steppedVolume(double volume, MprisCommand direction);

}  // namespace fw::dbus
