#pragma once
// The master volume on the winmm mixer of device 0, called exactly as the
// program has always called it: the speakers destination line, its one
// volume or mute control, one value for all channels. Every call returns
// the MMRESULT as the system gave it, so the core's messages carry the
// numbers a Windows user can look up (1024 MIXERR_INVALLINE, ...).
//
// The lookups name the device by its identifier 0, as their flags say; the
// handle mixerOpen gives is only kept so that a repeated open (one every
// volume tick) does not leak one: it is closed at the next open and at the
// end.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/Mixer.h"
#include "text/Windows1252Literal.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class WinMixer : public Mixer {
 public:
  static constexpr const char* kService = "Lautstärke"_cp1252;

  // `reporter` hears of failed calls, one line per new failure of a call
  // until it succeeds again; it must outlive the adapter.
  explicit WinMixer(ServiceReporter& reporter);
  ~WinMixer() override;
  WinMixer(const WinMixer&) = delete;
  WinMixer& operator=(const WinMixer&) = delete;

  int open() override;
  int speakersLine(std::uint32_t& lineId) override;
  int lineControl(std::uint32_t lineId, MixerControlType type, std::uint32_t& controlId) override;
  int readControl(std::uint32_t controlId, std::uint32_t& value) override;
  int writeControl(std::uint32_t controlId, std::uint32_t value) override;

 private:
  void close();
  // Passes `result` on, telling a failure that differs from the last one
  // of the same call.
  int told(const char* call, MMRESULT result);

  ServiceReporter& reporter_;
  HMIXER handle_ = nullptr;
  std::map<std::string, std::string, std::less<>> lastFailure_;
};

// The name of a mixer call's result ("MIXERR_INVALCONTROL"), for the log.
const char* mixerResultName(MMRESULT result);

}  // namespace fw::windows
