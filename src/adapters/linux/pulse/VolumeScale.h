#pragma once
// The mixer's volume scale 0..65535 (65535 the loudest a Windows mixer
// control goes) against the sound server's, where 65536 is 100 %.
// Both ways round to the nearest step: truncating in each direction would
// lose a step on every read-modify-write of the volume timers, so a value
// written reads back as itself.
#include <cstdint>

namespace fw::pulse {

inline constexpr std::uint32_t kMixerMax = 65535;
inline constexpr std::uint32_t kPulseNorm = 65536;  // PA_VOLUME_NORM

// Values above kMixerMax count as kMixerMax.
std::uint32_t toPulseVolume(std::uint32_t mixerValue);
// Volumes above 100 % (amplified by another program) read as kMixerMax.
std::uint32_t toMixerValue(std::uint32_t pulseVolume);

}  // namespace fw::pulse
