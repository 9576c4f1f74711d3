#pragma once
// The recording stand-ins of the ports the application shell uses, built
// together and handed to the program as one set.
#include "base/Ports.h"
#include "fake/RecordingAutostart.h"
#include "fake/RecordingHttp.h"

namespace fw::fake {

struct ShellStandIns {
  ShellStandIns(Transcript& transcript, RecordingHttp::Source httpAnswers)
      : autostart(transcript), http(transcript, std::move(httpAnswers)) {}

  ShellPorts ports() { return {autostart, http}; }

  RecordingAutostart autostart;
  RecordingHttp http;
};

}  // namespace fw::fake
