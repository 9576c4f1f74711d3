// The actions an "A:" segment can name, in the order they are tested, and
// what each does.
#include "actions/Dispatcher.h"
#include "actions/FullScreenClock.h"
#include "actions/MasterVolume.h"
#include "actions/MouseControl.h"
#include "actions/PowerWarning.h"
#include "actions/SystemActions.h"
#include "actions/WinampControl.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "platform/Power.h"
#include "text/Windows1252Literal.h"

namespace fw {

const std::vector<Dispatcher::ActionRow>& Dispatcher::actionTable() {
  static const std::vector<ActionRow> table = {
      {"Prog", true, &Dispatcher::startProgram},
      {"FullScreen-Uhrzeit", false, &Dispatcher::fullScreenClock},
      {"PC neustarten (ohne Rückfragen)"_cp1252, false, &Dispatcher::restart},
      {"PC runterfahren (ohne Rückfragen)"_cp1252, false, &Dispatcher::shutdown},
      {"Monitor aus&einschalten", false, &Dispatcher::monitor},
      {"Tab", false, &Dispatcher::tab},
      {"Druck", false, &Dispatcher::printScreen},
      {"Taste:", true, &Dispatcher::key},
      {"MasterVolume +", false, &Dispatcher::masterVolumeUp},
      {"MasterVolume -", false, &Dispatcher::masterVolumeDown},
      {"Mute&Unmute", false, &Dispatcher::mute},
      {"KeyMap de&aktivieren", false, &Dispatcher::deactivate},
      {"Klick-Links", false, &Dispatcher::clickLeft},
      {"Klick-Rechts", false, &Dispatcher::clickRight},
      {"Hoch", false, &Dispatcher::up},
      {"Runter", false, &Dispatcher::down},
      {"Links", false, &Dispatcher::left},
      {"Rechts", false, &Dispatcher::right},
      {"Lautstärke hoch"_cp1252, false, &Dispatcher::winampVolumeUp},
      {"Lautstärke runter"_cp1252, false, &Dispatcher::winampVolumeDown},
      {"Stopp", false, &Dispatcher::winampStop},
      {"Nächster Titel"_cp1252, false, &Dispatcher::winampNext},
      {"Vorheriger Titel", false, &Dispatcher::winampPrevious},
      {"Play", false, &Dispatcher::winampPlay},
      {"Pause", false, &Dispatcher::winampPause},
  };
  return table;
}

void Dispatcher::startProgram(EntryRun&, const std::string& actionText) { x_.system.startProgram(actionText); }
void Dispatcher::fullScreenClock(EntryRun&, const std::string&) { x_.clock.show(); }
void Dispatcher::restart(EntryRun&, const std::string&) { x_.power.toggle(PowerAction::Restart); }
void Dispatcher::shutdown(EntryRun&, const std::string&) { x_.power.toggle(PowerAction::Shutdown); }
void Dispatcher::monitor(EntryRun&, const std::string&) { x_.system.toggleMonitor(); }
void Dispatcher::tab(EntryRun&, const std::string&) { c_.state.pendingVk = "Tab"; }
void Dispatcher::printScreen(EntryRun&, const std::string&) { c_.state.pendingVk = "Druck"; }

// The press side takes the code after the seven bytes of "Taste: " up to
// the first blank, though it recognises the action by six.
void Dispatcher::key(EntryRun&, const std::string& actionText) {
  const std::string code = actionText.size() > 7 ? actionText.substr(7) : std::string();
  c_.state.pendingVk = code.substr(0, code.find(' '));
}

void Dispatcher::masterVolumeUp(EntryRun&, const std::string&) { c_.form.masterplustimer.start(); }
void Dispatcher::masterVolumeDown(EntryRun&, const std::string&) { c_.form.masterminustimer.start(); }

// A mixer error fails the run and leaves `muted` as it was.
void Dispatcher::mute(EntryRun&, const std::string&) {
  const bool on = !c_.state.muted;
  x_.volume.SetMasterMuteValue(on);
  c_.state.muted = on ? 1 : 0;
}

void Dispatcher::deactivate(EntryRun&, const std::string&) { setActive(false); }
void Dispatcher::clickLeft(EntryRun& run, const std::string&) { x_.mouse.buttonDown(MouseButton::Left, run.phoneKey); }
void Dispatcher::clickRight(EntryRun& run, const std::string&) { x_.mouse.buttonDown(MouseButton::Right, run.phoneKey); }
void Dispatcher::up(EntryRun&, const std::string&) { x_.mouse.step(Direction::Up); }
void Dispatcher::down(EntryRun&, const std::string&) { x_.mouse.step(Direction::Down); }
void Dispatcher::left(EntryRun&, const std::string&) { x_.mouse.step(Direction::Left); }
void Dispatcher::right(EntryRun&, const std::string&) { x_.mouse.step(Direction::Right); }
void Dispatcher::winampVolumeUp(EntryRun&, const std::string&) { c_.form.wpvolup.start(); }
void Dispatcher::winampVolumeDown(EntryRun&, const std::string&) { c_.form.wpvoldown.start(); }
void Dispatcher::winampStop(EntryRun&, const std::string&) { x_.winamp.command(kWinampStop); }
void Dispatcher::winampNext(EntryRun&, const std::string&) { x_.winamp.command(kWinampNext); }
void Dispatcher::winampPrevious(EntryRun&, const std::string&) { x_.winamp.command(kWinampPrevious); }
void Dispatcher::winampPlay(EntryRun&, const std::string&) { x_.winamp.command(kWinampPlay); }
void Dispatcher::winampPause(EntryRun&, const std::string&) { x_.winamp.command(kWinampPause); }

}  // namespace fw
