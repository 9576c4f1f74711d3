#include "linux/pulse/PulseMixer.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/volume.h>

#include "linux/pulse/MixerCodes.h"
#include "linux/pulse/VolumeScale.h"
#include "platform/ServiceReporter.h"
#include "text/Windows1252Literal.h"

namespace fw::pulse {

struct SinkState {
  bool found = false;
  std::uint32_t index = 0;
  pa_cvolume volume{};
  bool muted = false;
};

namespace {
constexpr const char* kService = "Lautstärke"_cp1252;
constexpr std::uint32_t kControlsPerLine = 2;
constexpr std::uint32_t kMaxLine = UINT32_MAX / kControlsPerLine - 1;

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
  if (eol != 0 || !info) return;
  auto& sink = *static_cast<SinkState*>(data);
  sink.found = true;
  sink.index = info->index;
  sink.volume = info->volume;
  sink.muted = info->mute != 0;
}

void onSuccess(pa_context*, int success, void* data) { *static_cast<bool*>(data) = success != 0; }

bool isMute(std::uint32_t controlId) { return controlId % kControlsPerLine == 1; }
}  // namespace

PulseMixer::PulseMixer(ServiceReporter& reporter, std::chrono::milliseconds callLimit)
    : reporter_(reporter), connection_(reporter, kService, callLimit) {}

int PulseMixer::open() { return connection_.context() ? kMixerOk : kMmsysErrNoDriver; }

int PulseMixer::speakersLine(std::uint32_t& lineId) {
  SinkState sink;
  const int code = result(lookUpDefault(sink), kMixerErrInvalLine, "keine Standard-Ausgabe");
  if (code == kMixerOk) lineId = sink.index;
  return code;
}

int PulseMixer::lineControl(std::uint32_t lineId, MixerControlType type, std::uint32_t& controlId) {
  SinkState sink;
  const Outcome found = lineId > kMaxLine ? Outcome::Missing : lookUp(lineId, sink);
  const int code = result(found, kMixerErrInvalLine, "Ausgabe nicht mehr vorhanden");
  if (code == kMixerOk) controlId = lineId * kControlsPerLine + (type == MixerControlType::Mute ? 1 : 0);
  return code;
}

int PulseMixer::readControl(std::uint32_t controlId, std::uint32_t& value) {
  SinkState sink;
  const int code = result(lookUp(controlId / kControlsPerLine, sink), kMixerErrInvalControl,
                          "Regler nicht mehr vorhanden");
  if (code != kMixerOk) return code;
  value = isMute(controlId) ? (sink.muted ? 1u : 0u) : toMixerValue(pa_cvolume_avg(&sink.volume));
  return code;
}

int PulseMixer::writeControl(std::uint32_t controlId, std::uint32_t value) {
  SinkState sink;
  Outcome outcome = lookUp(controlId / kControlsPerLine, sink);
  if (outcome == Outcome::Ok) outcome = isMute(controlId) ? setMute(sink, value != 0) : setVolume(sink, value);
  return result(outcome, kMixerErrInvalControl, "Regler nicht mehr vorhanden");
}

PulseMixer::Outcome PulseMixer::lookUpDefault(SinkState& sink) {
  pa_context* context = connection_.context();
  if (!context) return Outcome::NoServer;
  return finish(context, pa_context_get_sink_info_by_name(context, "@DEFAULT_SINK@", onSinkInfo, &sink),
                sink.found);
}

PulseMixer::Outcome PulseMixer::lookUp(std::uint32_t index, SinkState& sink) {
  pa_context* context = connection_.context();
  if (!context) return Outcome::NoServer;
  return finish(context, pa_context_get_sink_info_by_index(context, index, onSinkInfo, &sink), sink.found);
}

PulseMixer::Outcome PulseMixer::setVolume(const SinkState& sink, std::uint32_t value) {
  pa_cvolume volume;
  pa_cvolume_set(&volume, sink.volume.channels, toPulseVolume(value));
  bool succeeded = false;
  pa_context* context = connection_.context();
  if (!context) return Outcome::NoServer;
  return finish(context, pa_context_set_sink_volume_by_index(context, sink.index, &volume, onSuccess, &succeeded),
                succeeded);
}

PulseMixer::Outcome PulseMixer::setMute(const SinkState& sink, bool on) {
  bool succeeded = false;
  pa_context* context = connection_.context();
  if (!context) return Outcome::NoServer;
  return finish(context, pa_context_set_sink_mute_by_index(context, sink.index, on ? 1 : 0, onSuccess, &succeeded),
                succeeded);
}

// `succeeded` is filled in by the operation's callback while it is awaited.
PulseMixer::Outcome PulseMixer::finish(pa_context* context, pa_operation* operation, const bool& succeeded) {
  if (connection_.await(operation) == PulseConnection::Answer::Lost) return Outcome::NoServer;
  if (succeeded) return Outcome::Ok;
  const int error = pa_context_errno(context);
  if (error == PA_ERR_NOENTITY) return Outcome::Missing;
  lastRefusal_ = pa_strerror(error);
  return Outcome::Refused;
}

int PulseMixer::result(Outcome outcome, int missingCode, const char* missing) {
  switch (outcome) {
    case Outcome::Ok:
      lastFailure_.clear();
      return kMixerOk;
    case Outcome::Missing:
      tell(missing);
      return missingCode;
    case Outcome::Refused:
      tell("Soundserver lehnt ab: " + lastRefusal_);
      return kMmsysErrError;
    case Outcome::NoServer:
      break;  // the connection has told it
  }
  return kMmsysErrNoDriver;
}

void PulseMixer::tell(const std::string& failure) {
  if (failure == lastFailure_) return;
  lastFailure_ = failure;
  reporter_.failed(kService, failure);
}

}  // namespace fw::pulse
