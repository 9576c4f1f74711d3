#include "linux/pulse/VolumeScale.h"

#include <algorithm>

namespace fw::pulse {

namespace {
std::uint32_t roundedRatio(std::uint64_t value, std::uint64_t times, std::uint64_t over) {
  return static_cast<std::uint32_t>((value * times + over / 2) / over);
}
}  // namespace

std::uint32_t toPulseVolume(std::uint32_t mixerValue) {
  return roundedRatio(std::min(mixerValue, kMixerMax), kPulseNorm, kMixerMax);
}

std::uint32_t toMixerValue(std::uint32_t pulseVolume) {
  return roundedRatio(std::min(pulseVolume, kPulseNorm), kMixerMax, kPulseNorm);
}

}  // namespace fw::pulse
