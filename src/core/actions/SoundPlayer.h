#pragma once
// The beep and the sound files of KeyMap entries; a sound is stopped after
// the stopsound time unless that time is 0.
#include <string>

namespace fw {

class Dialogs;
class SettingsLines;
class Sound;
class TForm1;
struct StateFlags;

class SoundPlayer {
 public:
  SoundPlayer(TForm1& form, const StateFlags& state, const SettingsLines& settings, Sound& sound,
              Dialogs& dialogs)
      : form_(form), state_(state), settings_(settings), sound_(sound), dialogs_(dialogs) {}

  void beep();
  // A stopsound time that is no decimal integer is an ActionFailure; a file
  // that cannot be opened is told to the user (unless optNoSh) and is no
  // failure of the run.
  void playFile(const std::string& file);
  void Timer7Timer();  // stops the playing sound

 private:
  TForm1& form_;
  const StateFlags& state_;
  const SettingsLines& settings_;
  Sound& sound_;
  Dialogs& dialogs_;
};

}  // namespace fw
