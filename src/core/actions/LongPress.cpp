#include "actions/LongPress.h"

#include "base/TForm1.h"

namespace fw {

bool runsEntry(EntryKind kind, bool longEntry) {
  switch (kind) {
    case EntryKind::Tap: return !longEntry;
    case EntryKind::Long: return longEntry;
    case EntryKind::All: break;
  }
  return true;
}

LongPress::LongPress(TForm1& form, TimerService& timers, Files& files, LogPane& log, std::string settingsPath)
    : langdrucktimer(form, "langdrucktimer", kDefaultLongPressMs, timers),
      setting_(files, log, std::move(settingsPath)) {}

void LongPress::startWait(const std::string& phoneKey) {
  waiting_ = phoneKey;
  ran_.erase(phoneKey);
  // A fresh count even when the interval stays as it is.
  langdrucktimer.stop();
  langdrucktimer.setInterval(setting_.thresholdMs());
  langdrucktimer.start();
}

std::optional<std::string> LongPress::endWait() {
  langdrucktimer.stop();
  std::optional<std::string> key = std::move(waiting_);
  waiting_.reset();
  return key;
}

EntryKind LongPress::ranFor(const std::string& phoneKey) const {
  const auto found = ran_.find(phoneKey);
  return found == ran_.end() ? EntryKind::All : found->second;
}

void LongPress::released(const std::string& phoneKey) { ran_.erase(phoneKey); }

void LongPress::clear() {
  endWait();
  ran_.clear();
}

}  // namespace fw
