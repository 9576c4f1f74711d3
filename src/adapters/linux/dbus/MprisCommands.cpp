#include "MprisCommands.h"

#include <algorithm>
#include <cmath>

namespace fw::dbus {

MprisRequest mprisRequest(int id) {
  switch (id) {
    case 40044: return {MprisCommand::Method, QStringLiteral("Previous")};
    case 40045: return {MprisCommand::Method, QStringLiteral("Play")};
    // Winamp's pause button resumes a paused title as well.
    case 40046: return {MprisCommand::TogglePause, {}};
    case 40047: return {MprisCommand::Method, QStringLiteral("Stop")};
    case 40048: return {MprisCommand::Method, QStringLiteral("Next")};
    case 40058: return {MprisCommand::VolumeUp, {}};
    case 40059: return {MprisCommand::VolumeDown, {}};
    default: return {MprisCommand::Unknown, {}};
  }
}

double steppedVolume(double volume, MprisCommand direction) {
  double next = volume;
  if (direction == MprisCommand::VolumeUp && volume < 1.0) next = std::min(volume + kVolumeStep, 1.0);
  if (direction == MprisCommand::VolumeDown && volume > 0.0) next = std::max(volume - kVolumeStep, 0.0);
  // Steps from a value on the grid stay on it (0.35, not 0.35000000000000003),
  // so that players that keep whole percent see the value meant.
  return std::round(next * 1e6) / 1e6;
}

}  // namespace fw::dbus
