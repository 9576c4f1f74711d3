#include "FakeMixer.h"

#include <string>

#include "Transcript.h"

namespace fw::fake {

int FakeMixer::open() { return failAll_ ? kError : 0; }

int FakeMixer::speakersLine(std::uint32_t& lineId) {
  if (failAll_) return kError;
  lineId = kSpeakers;
  return 0;
}

int FakeMixer::lineControl(std::uint32_t lineId, MixerControlType type, std::uint32_t& controlId) {
  if (failAll_) return kError;
  if (lineId != kSpeakers) return kBadControl;
  controlId = type == MixerControlType::Volume ? kVolumeControl : kMuteControl;
  return 0;
}

int FakeMixer::readControl(std::uint32_t controlId, std::uint32_t& value) {
  if (failAll_) return kError;
  if (controlId == kVolumeControl) value = volume_;
  else if (controlId == kMuteControl) value = muted_ ? 1u : 0u;
  else return kBadControl;
  return 0;
}

int FakeMixer::writeControl(std::uint32_t controlId, std::uint32_t value) {
  if (failAll_) return kError;
  if (controlId == kVolumeControl) {
    volume_ = value;
    transcript_.line("volume").word(std::to_string(value));
  } else if (controlId == kMuteControl) {
    muted_ = value != 0;
    transcript_.line("mute").word(muted_ ? "on" : "off");
  } else {
    return kBadControl;
  }
  return 0;
}

}  // namespace fw::fake
