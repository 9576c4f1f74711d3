#include "WinMixer.h"

#include "platform/ServiceReporter.h"

namespace fw::windows {
namespace {

// Device 0 named by its identifier: MIXER_OBJECTF_MIXER is 0.
const HMIXEROBJ kDevice0 = reinterpret_cast<HMIXEROBJ>(static_cast<UINT_PTR>(0));

DWORD controlType(MixerControlType type) {
  return type == MixerControlType::Volume ? MIXERCONTROL_CONTROLTYPE_VOLUME : MIXERCONTROL_CONTROLTYPE_MUTE;
}

// One value for every channel, no multiple items, four bytes of details.
MIXERCONTROLDETAILS oneValue(std::uint32_t controlId, void* details) {
  MIXERCONTROLDETAILS mxcd{};
  mxcd.cbStruct = sizeof mxcd;
  mxcd.dwControlID = controlId;
  mxcd.cChannels = 1;
  mxcd.cMultipleItems = 0;
  mxcd.cbDetails = sizeof(MIXERCONTROLDETAILS_UNSIGNED);
  mxcd.paDetails = details;
  return mxcd;
}

}  // namespace

WinMixer::WinMixer(ServiceReporter& reporter) : reporter_(reporter) {}

WinMixer::~WinMixer() { close(); }

void WinMixer::close() {
  if (handle_) mixerClose(handle_);
  handle_ = nullptr;
}

int WinMixer::open() {
  close();
  return told("mixerOpen", mixerOpen(&handle_, 0, 0, 0, 0));
}

int WinMixer::speakersLine(std::uint32_t& lineId) {
  MIXERLINEA mxl{};
  mxl.cbStruct = sizeof mxl;
  mxl.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  const MMRESULT result = mixerGetLineInfoA(kDevice0, &mxl, MIXER_GETLINEINFOF_COMPONENTTYPE | MIXER_OBJECTF_MIXER);
  if (result == MMSYSERR_NOERROR) lineId = mxl.dwLineID;
  return told("mixerGetLineInfoA", result);
}

int WinMixer::lineControl(std::uint32_t lineId, MixerControlType type, std::uint32_t& controlId) {
  MIXERCONTROLA control{};
  control.cbStruct = sizeof control;
  MIXERLINECONTROLSA mxlc{};
  mxlc.cbStruct = sizeof mxlc;
  mxlc.dwLineID = lineId;
  mxlc.dwControlType = controlType(type);
  mxlc.cControls = 1;
  mxlc.cbmxctrl = sizeof control;
  mxlc.pamxctrl = &control;
  const MMRESULT result = mixerGetLineControlsA(kDevice0, &mxlc, MIXER_GETLINECONTROLSF_ONEBYTYPE | MIXER_OBJECTF_MIXER);
  if (result == MMSYSERR_NOERROR) controlId = control.dwControlID;
  return told("mixerGetLineControlsA", result);
}

int WinMixer::readControl(std::uint32_t controlId, std::uint32_t& value) {
  MIXERCONTROLDETAILS_UNSIGNED details{};
  MIXERCONTROLDETAILS mxcd = oneValue(controlId, &details);
  const MMRESULT result = mixerGetControlDetailsA(kDevice0, &mxcd, MIXER_GETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_MIXER);
  if (result == MMSYSERR_NOERROR) value = details.dwValue;
  return told("mixerGetControlDetailsA", result);
}

int WinMixer::writeControl(std::uint32_t controlId, std::uint32_t value) {
  MIXERCONTROLDETAILS_UNSIGNED details{};
  details.dwValue = value;
  MIXERCONTROLDETAILS mxcd = oneValue(controlId, &details);
  return told("mixerSetControlDetails",
              mixerSetControlDetails(kDevice0, &mxcd, MIXER_SETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_MIXER));
}

// A volume tick repeats the same calls every 50 ms: each call's failure is
// told once, and again only after that call has succeeded in between.
int WinMixer::told(const char* call, MMRESULT result) {
  std::string& last = lastFailure_[call];
  if (result == MMSYSERR_NOERROR) {
    last.clear();
    return 0;
  }
  std::string failure = std::string(call) + ": Fehler " + std::to_string(result) + " (" + mixerResultName(result) + ")";
  if (failure != last) reporter_.failed(kService, failure);
  last = std::move(failure);
  return static_cast<int>(result);
}

const char* mixerResultName(MMRESULT result) {
  switch (result) {
    case MMSYSERR_NOERROR: return "MMSYSERR_NOERROR";
    case MMSYSERR_ERROR: return "MMSYSERR_ERROR";
    case MMSYSERR_BADDEVICEID: return "MMSYSERR_BADDEVICEID";
    case MMSYSERR_NOTENABLED: return "MMSYSERR_NOTENABLED";
    case MMSYSERR_ALLOCATED: return "MMSYSERR_ALLOCATED";
    case MMSYSERR_INVALHANDLE: return "MMSYSERR_INVALHANDLE";
    case MMSYSERR_NODRIVER: return "MMSYSERR_NODRIVER";
    case MMSYSERR_NOMEM: return "MMSYSERR_NOMEM";
    case MMSYSERR_NOTSUPPORTED: return "MMSYSERR_NOTSUPPORTED";
    case MMSYSERR_INVALFLAG: return "MMSYSERR_INVALFLAG";
    case MMSYSERR_INVALPARAM: return "MMSYSERR_INVALPARAM";
    case MIXERR_INVALLINE: return "MIXERR_INVALLINE";
    case MIXERR_INVALCONTROL: return "MIXERR_INVALCONTROL";
    case MIXERR_INVALVALUE: return "MIXERR_INVALVALUE";
    default: return "unbekannt";
  }
}

}  // namespace fw::windows
