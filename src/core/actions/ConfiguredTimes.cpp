#include "actions/ConfiguredTimes.h"

#include "actions/ActionFailure.h"
#include "base/ConfigFile.h"
#include "base/SettingsLines.h"
#include "text/Bytes.h"

namespace fw {

namespace {
std::string lineOrFail(const SettingsLines& settings, std::size_t n, const char* what) {
  auto line = settings.line(n);
  if (!line) throw ActionFailure(std::string("config.ini has no ") + what + " line");
  return *line;
}
}  // namespace

std::int32_t stopsplashTime(const SettingsLines& settings) {
  const auto value = timeValue(lineOrFail(settings, kLineStopSplash, "stopsplash"), kStopSplashPrefix);
  if (!value) throw ActionFailure("the stopsplash time is no decimal integer");
  return *value;
}

std::optional<std::int32_t> stopsoundTime(const SettingsLines& settings) {
  const std::string line = lineOrFail(settings, kLineStopSound, "stopsound");
  if (tailFrom(line, kStopSoundPrefix) == "0") return std::nullopt;
  const auto value = timeValue(line, kStopSoundPrefix);
  if (!value) throw ActionFailure("the stopsound time is no decimal integer");
  return *value;
}

}  // namespace fw
