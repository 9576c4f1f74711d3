#pragma once
// config.ini: one option per line, identified by its line number, CR LF
// line ends, Windows-1252 text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum SettingsLine : std::size_t {
  kLineAutostart = 0,
  kLinePort = 1,
  kLineAutoconnect = 2,
  kLineAutoLastKm = 3,
  kLineStopSound = 4,
  kLineStopSplash = 5,
  kLineNoDiscon = 6,
  kLineAutoTrenn = 7,
  kLineNoSh = 8,
  kLineComment = 9,
};

// The prefixes of the two time lines are only counted, never compared.
inline constexpr std::size_t kStopSoundPrefix = 9;    // "stopsound"
inline constexpr std::size_t kStopSplashPrefix = 10;  // "stopsplash"

inline constexpr const char* kConfigFileName = "config.ini";
// The most a read takes of it: 1 MiB, where the program's own is under
// 200 bytes and a hand-edited one a few KB.
inline constexpr std::size_t kConfigFileMostBytes = std::size_t{1} << 20;

// Lines split at CR LF, lone CR and lone LF; a NUL ends the text; a break at
// the very end adds no empty line.
std::vector<std::string> splitConfigText(std::string_view text);
// Every line followed by CR LF, the last one too.
std::string joinConfigText(const std::vector<std::string>& lines);

const std::vector<std::string>& defaultSettingsLines();
// The same with another port line, the default of the system the program
// runs on.
std::vector<std::string> defaultSettingsLines(const std::string& port);
extern const char* const kWelcomeMessage;

// The number of a time line: the text after its first `prefixLength` bytes.
std::optional<std::int32_t> timeValue(std::string_view line, std::size_t prefixLength);

}  // namespace fw
