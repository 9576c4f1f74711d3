#pragma once
// The mixer on the sound server's default sink (PulseAudio, or PipeWire's
// pulse server). The speakers line is the default sink as it is at the
// time of the lookup, named by its index; a line has two controls,
// volume (index * 2) and mute (index * 2 + 1), so a control keeps naming
// the sink it was found on. A volume is written to every channel alike
// and read as the average of the channels.
#include <chrono>
#include <cstdint>
#include <string>

#include "linux/pulse/PulseConnection.h"
#include "platform/Mixer.h"

namespace fw {
class ServiceReporter;
}

namespace fw::pulse {

struct SinkState;

class PulseMixer : public Mixer {
 public:
  static constexpr std::chrono::milliseconds kDefaultCallLimit{250};

  explicit PulseMixer(ServiceReporter& reporter, std::chrono::milliseconds callLimit = kDefaultCallLimit);

  int open() override;
  int speakersLine(std::uint32_t& lineId) override;
  int lineControl(std::uint32_t lineId, MixerControlType type, std::uint32_t& controlId) override;
  int readControl(std::uint32_t controlId, std::uint32_t& value) override;
  int writeControl(std::uint32_t controlId, std::uint32_t value) override;

 private:
  enum class Outcome { Ok, Missing, Refused, NoServer };

  Outcome lookUpDefault(SinkState& sink);
  Outcome lookUp(std::uint32_t index, SinkState& sink);
  Outcome setVolume(const SinkState& sink, std::uint32_t value);
  Outcome setMute(const SinkState& sink, bool on);
  Outcome finish(pa_context* context, pa_operation* operation, const bool& succeeded);
  int result(Outcome outcome, int missingCode, const char* missing);
  void tell(const std::string& failure);

  ServiceReporter& reporter_;
  PulseConnection connection_;
  // The last failure told, so that a failure repeated on every timer tick
  // is logged once until a call succeeds again.
  std::string lastFailure_;
  std::string lastRefusal_;
};

}  // namespace fw::pulse
