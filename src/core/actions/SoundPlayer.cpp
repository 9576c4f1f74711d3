#include "actions/SoundPlayer.h"

#include "actions/ConfiguredTimes.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {
constexpr const char* kCannotOpenSound =
    "Sound konnte nicht geöffnet werden!\rEventuell gelöscht oder verschoben?"_cp1252;
}  // namespace

void SoundPlayer::beep() { sound_.beep(Beep::Information); }

void SoundPlayer::playFile(const std::string& file) {
  form_.MediaPlayer1.setText(file);
  if (const auto stopAfter = stopsoundTime(settings_)) {
    form_.Timer7.setInterval(*stopAfter);
    form_.Timer7.start();
  }
  if (!sound_.open(file)) {
    if (!state_.optNoSh) dialogs_.message(kCannotOpenSound);
    return;
  }
  sound_.play();
}

void SoundPlayer::Timer7Timer() {
  form_.Timer7.stop();
  sound_.stop();
}

}  // namespace fw
