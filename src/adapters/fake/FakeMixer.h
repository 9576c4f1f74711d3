#pragma once
#include "platform/Mixer.h"

namespace fw::fake {

class Transcript;

// A mixer with one volume and one mute control; records `volume V` and
// `mute on|off`. With `failAll` every call fails with error code 1.
class FakeMixer : public Mixer {
 public:
  static constexpr std::uint32_t kSpeakers = 1;
  static constexpr std::uint32_t kVolumeControl = 10;
  static constexpr std::uint32_t kMuteControl = 11;

  explicit FakeMixer(Transcript& transcript) : transcript_(transcript) {}
  void setVolume(std::uint32_t volume) { volume_ = volume; }
  std::uint32_t volume() const { return volume_; }
  void setFailAll(bool fail) { failAll_ = fail; }

  int open() override;
  int speakersLine(std::uint32_t& lineId) override;
  int lineControl(std::uint32_t lineId, MixerControlType type, std::uint32_t& controlId) override;
  int readControl(std::uint32_t controlId, std::uint32_t& value) override;
  int writeControl(std::uint32_t controlId, std::uint32_t value) override;

 private:
  static constexpr int kError = 1;
  static constexpr int kBadControl = 2;
  Transcript& transcript_;
  std::uint32_t volume_ = 32768;
  bool muted_ = false;
  bool failAll_ = false;
};

}  // namespace fw::fake
