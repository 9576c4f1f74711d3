#pragma once
// A whole program on recording stand-ins, on virtual time, with its files
// in memory: what unit tests, fuzz targets and benchmarks drive.
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "fake/ActionStandIns.h"
#include "fake/FakeSerialPort.h"
#include "fake/MemoryFiles.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingDialogs.h"
#include "fake/RecordingTray.h"
#include "fake/ShellStandIns.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"

namespace fw::fake {

struct StandInProgram {
  static constexpr const char* kFolder = "/prog";

  Transcript transcript;
  VirtualClock clock;
  RecordingDialogs dialogs{transcript, clock};
  FakeSerialPort serial{transcript};
  RecordingTray tray{transcript};
  RecordingApplication application{transcript};
  MemoryFiles files;
  // A sound file "exists" when the program's files hold it.
  ActionStandIns actions{transcript, [this](const std::string& f) { return files.content.count(f) > 0; }};
  HttpAnswer httpAnswer;
  ShellStandIns shell{transcript, [this] { return httpAnswer; }};
  std::unique_ptr<Program> program;
  // As the desktop programs ask at a close whose files cannot be written.
  bool offerQuitWithoutSaving = false;

  StandInProgram() { transcript.setFolder(kFolder); }

  static std::string path(const std::string& name) { return std::string(kFolder) + "/" + name; }

  Ports ports() { return {clock, dialogs, files, serial, tray, application, actions.ports(), shell.ports()}; }

  // Program start with these command-line arguments; every log line goes
  // into the transcript too.
  Program& start(std::vector<std::string> args = {});

  // A connect through Button1 answered with OK: linked and active.
  void link();

  // The raw transcript lines, in order.
  std::vector<std::string> lines() const;
};

}  // namespace fw::fake
