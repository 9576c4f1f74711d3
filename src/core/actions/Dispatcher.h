#pragma once
// The dispatcher werteaus: one run per phone-key event and per repeat tick.
// A press performs every KeyMap entry bound to the key, segment by segment;
// a release lets go of what the key's press left held and stops every
// timer-driven action. Any failure ends the run through the failure path.
// A key with a long entry waits instead: its release before the threshold
// runs its other entries, the threshold its long ones.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "actions/KeyInjection.h"
#include "actions/LongPress.h"

namespace fw {

class Files;
class FullScreenClock;
class LogPane;
class MasterVolume;
class MouseControl;
class Popup;
class PowerWarning;
class Sound;
class SoundPlayer;
class SystemActions;
class Dialogs;
class TForm1;
class Tray;
class WinampControl;
struct StateFlags;

struct DispatcherContext {
  TForm1& form;
  StateFlags& state;
  LogPane& log;
  Files& files;
  Tray& tray;
  Sound& sound;
  Dialogs& dialogs;
};

struct ActionExecutors {
  KeyInjection& keys;
  MouseControl& mouse;
  MasterVolume& volume;
  WinampControl& winamp;
  PowerWarning& power;
  FullScreenClock& clock;
  SystemActions& system;
  Popup& popup;
  SoundPlayer& sounds;
  LongPress& longPress;
};

class Dispatcher {
 public:
  Dispatcher(DispatcherContext context, ActionExecutors executors);

  // The phone key as the receive parser delivers it; press or release is
  // read from pressFlag ("0": release).
  void werteaus(const std::string& phoneKey) { run(phoneKey, false); }
  // A tick of the key repeat: the entries that ran for the key run again.
  void repeatTick(const std::string& phoneKey) { run(phoneKey, true); }
  // The waiting key has been held past the threshold.
  void thresholdReached();

  // Lets go of every PC key and mouse button the program holds and stops
  // the repeat, volume and mouse timers: for when no release can come any
  // more (the port has closed, the program ends).
  void releaseEverything();

 private:
  // The entry being performed: its row and what its segments collected.
  struct EntryRun {
    std::size_t row;
    const std::string& phoneKey;
    EntryModifiers modifiers;
  };
  using ActionHandler = void (Dispatcher::*)(EntryRun&, const std::string& actionText);
  struct ActionRow {
    std::string_view text;
    bool prefix;  // the action text begins with `text`, else equals it
    ActionHandler handler;
  };
  static const std::vector<ActionRow>& actionTable();

  void run(const std::string& phoneKey, bool repeat);
  void activePress(const std::string& phoneKey, bool repeat);
  void inactivePress(const std::string& phoneKey);
  bool hasLongEntry(const std::string& phoneKey) const;
  void endWaitAsTap();
  void runEntries(const std::string& phoneKey, EntryKind kind);
  void processEntry(std::size_t row, const std::string& phoneKey);
  void performSegment(EntryRun& run, const std::string& segment);
  void performAction(EntryRun& run, const std::string& actionText);
  void releasePath(const std::string& phoneKey);
  void releaseKeysOf(const std::string& phoneKey);
  void sendKeyUpsOf(const std::string& phoneKey);
  void stopTimedActions();
  void failurePath();
  void setActive(bool active);

  // The rows of the action table.
  void startProgram(EntryRun&, const std::string& actionText);  // "Prog..."
  void fullScreenClock(EntryRun&, const std::string&);          // "FullScreen-Uhrzeit"
  void restart(EntryRun&, const std::string&);                  // "PC neustarten (ohne Rückfragen)"
  void shutdown(EntryRun&, const std::string&);                 // "PC runterfahren (ohne Rückfragen)"
  void monitor(EntryRun&, const std::string&);                  // "Monitor aus&einschalten"
  void tab(EntryRun&, const std::string&);                      // "Tab"
  void printScreen(EntryRun&, const std::string&);              // "Druck"
  void key(EntryRun&, const std::string& actionText);           // "Taste: <code> ..."
  void masterVolumeUp(EntryRun&, const std::string&);           // "MasterVolume +"
  void masterVolumeDown(EntryRun&, const std::string&);         // "MasterVolume -"
  void mute(EntryRun&, const std::string&);                     // "Mute&Unmute"
  void deactivate(EntryRun&, const std::string&);               // "KeyMap de&aktivieren"
  void clickLeft(EntryRun& run, const std::string&);            // "Klick-Links"
  void clickRight(EntryRun& run, const std::string&);           // "Klick-Rechts"
  void up(EntryRun&, const std::string&);                       // "Hoch"
  void down(EntryRun&, const std::string&);                     // "Runter"
  void left(EntryRun&, const std::string&);                     // "Links"
  void right(EntryRun&, const std::string&);                    // "Rechts"
  void winampVolumeUp(EntryRun&, const std::string&);           // "Lautstärke hoch"
  void winampVolumeDown(EntryRun&, const std::string&);         // "Lautstärke runter"
  void winampStop(EntryRun&, const std::string&);               // "Stopp"
  void winampNext(EntryRun&, const std::string&);               // "Nächster Titel"
  void winampPrevious(EntryRun&, const std::string&);           // "Vorheriger Titel"
  void winampPlay(EntryRun&, const std::string&);               // "Play"
  void winampPause(EntryRun&, const std::string&);              // "Pause"

  DispatcherContext c_;
  ActionExecutors x_;
};

}  // namespace fw
