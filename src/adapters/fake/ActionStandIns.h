#pragma once
// The recording stand-ins of every port the actions use, built together
// and handed to the program as one set.
#include "base/Ports.h"
#include "fake/FakeMediaPlayerWindow.h"
#include "fake/FakeMixer.h"
#include "fake/FixedLocalTime.h"
#include "fake/FixedScreen.h"
#include "fake/RecordingKeyInjector.h"
#include "fake/RecordingMonitor.h"
#include "fake/RecordingPointer.h"
#include "fake/RecordingPower.h"
#include "fake/RecordingShell.h"
#include "fake/RecordingSound.h"

namespace fw::fake {

struct ActionStandIns {
  ActionStandIns(Transcript& transcript, RecordingSound::Exists soundFileExists)
      : keys(transcript),
        pointer(transcript),
        mixer(transcript),
        mediaPlayer(transcript),
        power(transcript),
        monitor(transcript),
        shell(transcript),
        sound(transcript, std::move(soundFileExists)) {}

  ActionPorts ports() {
    return {keys, pointer, mixer, mediaPlayer, power, monitor, shell, sound, screen, localTime};
  }

  RecordingKeyInjector keys;
  RecordingPointer pointer;
  FakeMixer mixer;
  FakeMediaPlayerWindow mediaPlayer;
  RecordingPower power;
  RecordingMonitor monitor;
  RecordingShell shell;
  RecordingSound sound;
  FixedScreen screen;
  FixedLocalTime localTime;
};

}  // namespace fw::fake
