#pragma once
// The master volume and mute switch on the mixer, and the two timers that
// raise and lower the volume while their phone key is held.
#include <cstdint>
#include <stdexcept>

#include "platform/Mixer.h"

namespace fw {

class Dialogs;

// A mixer call that failed, with the text the user is shown.
class MixerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MasterVolume {
 public:
  static constexpr std::uint32_t kStep = 500;
  static constexpr std::uint32_t kRaiseBelow = 65034;
  static constexpr std::uint32_t kLowerAbove = 501;

  MasterVolume(Mixer& mixer, Dialogs& dialogs) : mixer_(mixer), dialogs_(dialogs) {}

  // 0 when the volume control cannot be found or read; a MixerError when
  // the mixer cannot be opened.
  std::uint32_t GetMasterVolume();
  void SetMasterVolume(std::uint16_t volume);
  void SetMasterMuteValue(bool on);

  // Their failures are the default error box's: the timers keep running
  // until the phone key is released.
  void masterplustimerTimer();   // volume up by 500 while below 65034
  void masterminustimerTimer();  // volume down by 500 while above 501

 private:
  // 0 and the control, or the error code of the first call that failed.
  int GetMasterControl(MixerControlType type, std::uint32_t& control);
  void reportUncaught(const MixerError& error);

  Mixer& mixer_;
  Dialogs& dialogs_;
};

}  // namespace fw
