#pragma once
// The wait of a phone key that has a long entry: its entries wait for the
// release (a tap: the other entries run) or for the threshold (a hold: the
// long entries run). What ran for a key is what its repeat runs again and
// what its release lets go of.
#include <map>
#include <optional>
#include <string>

#include "actions/LongPressSetting.h"
#include "platform/Timer.h"

namespace fw {

class Files;
class LogPane;
class TForm1;
class TimerService;

// Which entries of a key a run performs: all of them (a key without a long
// entry), those without a long segment, or those with one.
enum class EntryKind { All, Tap, Long };

bool runsEntry(EntryKind kind, bool longEntry);

class LongPress {
 public:
  LongPress(TForm1& form, TimerService& timers, Files& files, LogPane& log, std::string settingsPath);

  // The key waits from now for the threshold the settings name now; a key
  // that waited before is no longer waiting.
  void startWait(const std::string& phoneKey);
  // The waiting key, whose wait ends now; nothing when none waits.
  std::optional<std::string> endWait();
  bool waits(const std::string& phoneKey) const { return waiting_ == phoneKey; }

  void ran(const std::string& phoneKey, EntryKind kind) { ran_[phoneKey] = kind; }
  EntryKind ranFor(const std::string& phoneKey) const;
  // The key's release: its next press is a fresh one.
  void released(const std::string& phoneKey);
  // No release can come any more: no key waits and nothing ran.
  void clear();

  // Fires at the threshold of the waiting key.
  Timer langdrucktimer;

 private:
  LongPressSetting setting_;
  std::optional<std::string> waiting_;
  std::map<std::string, EntryKind> ran_;
};

}  // namespace fw
