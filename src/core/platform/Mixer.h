#pragma once
// The audio mixer's raw calls on mixer device 0. Each returns the
// multimedia system's error code, 0 for success; the volume and mute
// logic built on them lives in the core.
#include <cstdint>

namespace fw {

enum class MixerControlType { Volume, Mute };

class Mixer {
 public:
  virtual ~Mixer() = default;
  // mixerOpen of device 0, no callback.
  virtual int open() = 0;
  // mixerGetLineInfoA: the speakers destination line.
  virtual int speakersLine(std::uint32_t& lineId) = 0;
  // mixerGetLineControlsA: the line's one control of that type.
  virtual int lineControl(std::uint32_t lineId, MixerControlType type, std::uint32_t& controlId) = 0;
  // mixerGetControlDetailsA / mixerSetControlDetails: one value for all
  // channels (0..65535 for a volume, 0 or not 0 for a mute switch).
  virtual int readControl(std::uint32_t controlId, std::uint32_t& value) = 0;
  virtual int writeControl(std::uint32_t controlId, std::uint32_t value) = 0;
};

}  // namespace fw
