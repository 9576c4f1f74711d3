#include "actions/MasterVolume.h"

#include <string>

#include "platform/Dialogs.h"

namespace fw {

namespace {
constexpr std::uint32_t kMuteOn = 0xFFFFFFFFu;

[[noreturn]] void raise(const char* routine, int code) {
  throw MixerError(std::string(routine) + " failure, multimedia system error #" + std::to_string(code));
}
}  // namespace

int MasterVolume::GetMasterControl(MixerControlType type, std::uint32_t& control) {
  std::uint32_t line = 0;
  if (const int code = mixer_.speakersLine(line)) return code;
  return mixer_.lineControl(line, type, control);
}

std::uint32_t MasterVolume::GetMasterVolume() {
  if (const int code = mixer_.open()) raise("GetMasterVolume", code);
  std::uint32_t control = 0;
  if (GetMasterControl(MixerControlType::Volume, control) != 0) return 0;
  std::uint32_t value = 0;
  if (mixer_.readControl(control, value) != 0) return 0;
  return value;
}

void MasterVolume::SetMasterVolume(std::uint16_t volume) {
  mixer_.open();  // its outcome shows in the calls that follow
  std::uint32_t control = 0;
  int code = GetMasterControl(MixerControlType::Volume, control);
  if (code == 0) code = mixer_.writeControl(control, volume);
  if (code != 0) raise("SetMasterVolume", code);
}

void MasterVolume::SetMasterMuteValue(bool on) {
  std::uint32_t control = 0;
  int code = GetMasterControl(MixerControlType::Mute, control);
  if (code == 0) code = mixer_.writeControl(control, on ? kMuteOn : 0u);
  if (code != 0) raise("SetMasterMuteValue", code);
}

void MasterVolume::reportUncaught(const MixerError& error) { dialogs_.error(error.what()); }

void MasterVolume::masterplustimerTimer() {
  try {
    if (GetMasterVolume() < kRaiseBelow)
      SetMasterVolume(static_cast<std::uint16_t>(GetMasterVolume() + kStep));
  } catch (const MixerError& error) {
    reportUncaught(error);
  }
}

void MasterVolume::masterminustimerTimer() {
  try {
    if (GetMasterVolume() > kLowerAbove)
      SetMasterVolume(static_cast<std::uint16_t>(GetMasterVolume() - kStep));
  } catch (const MixerError& error) {
    reportUncaught(error);
  }
}

}  // namespace fw
