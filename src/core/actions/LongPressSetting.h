#pragma once
// The hold threshold, kept in the program's own settings file beside
// config.ini: config.ini keeps its ten lines for every reader of it, and
// this file holds what they do not know, one NAME=VALUE a line.
#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

class Files;
class LogPane;

constexpr const char* kOwnSettingsFileName = "settings.ini";
// The most a read takes of it: a few lines make a few hundred bytes.
constexpr std::size_t kOwnSettingsMostBytes = std::size_t{64} << 10;

constexpr const char* kLongPressName = "longpress";
constexpr int kDefaultLongPressMs = 500;
constexpr int kLeastLongPressMs = 50;
constexpr int kMostLongPressMs = 10000;

struct ThresholdReading {
  int ms = kDefaultLongPressMs;
  // Empty, or why the file's value was not taken (the default was).
  std::string problem;
};

// The value of the last "longpress=" line; lines of other names, blank
// lines and lines starting with '#' or ';' are passed over. A value that
// is no whole number of milliseconds from 50 to 10000 gives the default.
ThresholdReading parseLongPressThreshold(std::string_view text);

class LongPressSetting {
 public:
  LongPressSetting(Files& files, LogPane& log, std::string path);

  // Read anew each time, so that an edit by hand counts at the next hold.
  // A missing or unreadable file gives the default; a bad value is logged
  // once for each text of the file that holds it.
  int thresholdMs();

 private:
  Files& files_;
  LogPane& log_;
  std::string path_;
  std::string toldText_;
};

}  // namespace fw
