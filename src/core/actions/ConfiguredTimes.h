#pragma once
// The display and sound times of config.ini as the actions read them, at
// the moment they need them: the user may have changed them meanwhile.
#include <cstdint>
#include <optional>

namespace fw {

class SettingsLines;

// The stopsplash time in ms; an ActionFailure when it is no decimal integer.
std::int32_t stopsplashTime(const SettingsLines& settings);
// The stopsound time in ms, or nothing when the line says "0": sounds then
// play to their end. An ActionFailure when it is no decimal integer.
std::optional<std::int32_t> stopsoundTime(const SettingsLines& settings);

}  // namespace fw
