#pragma once
// The action-execution part of the program: the dispatcher and its
// executors, wired to the main window's timers and to the popup, clock and
// warning windows.
#include <string>

#include "actions/Dispatcher.h"
#include "actions/FullScreenClock.h"
#include "actions/KeyInjection.h"
#include "actions/LongPress.h"
#include "actions/MasterVolume.h"
#include "actions/MouseControl.h"
#include "actions/Popup.h"
#include "actions/PowerWarning.h"
#include "actions/SoundPlayer.h"
#include "actions/SystemActions.h"
#include "actions/WinampControl.h"

namespace fw {

class LogPane;
class SettingsLines;
class TForm1;
class TForm4;
class TForm5;
class TForm6;
struct Ports;
struct StateFlags;

struct ActionWindows {
  TForm1& form1;
  TForm4& form4;
  TForm5& form5;
  TForm6& form6;
};

class Actions {
 public:
  // ownSettingsPath: the settings file that holds the hold threshold.
  Actions(ActionWindows windows, StateFlags& state, const SettingsLines& settings, LogPane& log,
          const Ports& ports, std::string ownSettingsPath);
  Actions(const Actions&) = delete;
  Actions& operator=(const Actions&) = delete;

  void werteaus(const std::string& phoneKey) { dispatcher_.werteaus(phoneKey); }
  void releaseEverything() { dispatcher_.releaseEverything(); }

 private:
  void wire(ActionWindows windows);

  KeyInjection keys_;
  MouseControl mouse_;
  MasterVolume volume_;
  WinampControl winamp_;
  PowerWarning power_;
  FullScreenClock clock_;
  SystemActions system_;
  Popup popup_;
  SoundPlayer sounds_;
  LongPress longPress_;
  Dispatcher dispatcher_;
};

}  // namespace fw
