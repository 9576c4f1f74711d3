#include "actions/LongPressSetting.h"

#include "base/LogPane.h"
#include "platform/Files.h"
#include "text/Bytes.h"

namespace fw {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

ThresholdReading valueOf(std::string_view value) {
  const auto ms = parseDecimal(value);
  if (ms && *ms >= kLeastLongPressMs && *ms <= kMostLongPressMs) return {*ms, {}};
  return {kDefaultLongPressMs, std::string(kLongPressName) + "=" + std::string(value) +
                                   " ist keine Zahl von " + toDecimal(kLeastLongPressMs) + " bis " +
                                   toDecimal(kMostLongPressMs) + " ms, es gilt " +
                                   toDecimal(kDefaultLongPressMs) + " ms"};
}

}  // namespace

ThresholdReading parseLongPressThreshold(std::string_view text) {
  ThresholdReading reading;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || trimmed(line.substr(0, equals)) != kLongPressName) continue;
    reading = valueOf(trimmed(line.substr(equals + 1)));
  }
  return reading;
}

LongPressSetting::LongPressSetting(Files& files, LogPane& log, std::string path)
    : files_(files), log_(log), path_(std::move(path)) {}

int LongPressSetting::thresholdMs() {
  std::string reason;
  const auto text = files_.read(path_, kOwnSettingsMostBytes, reason);
  if (!text) return kDefaultLongPressMs;
  const ThresholdReading reading = parseLongPressThreshold(*text);
  if (!reading.problem.empty() && *text != toldText_) {
    log_.appendLog(std::string(kOwnSettingsFileName) + ": " + reading.problem);
    toldText_ = *text;
  }
  return reading.ms;
}

}  // namespace fw
