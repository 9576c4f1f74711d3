#pragma once
// One fresh program on recording stand-ins, with everything a script sets up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "fake/ActionStandIns.h"
#include "fake/FakeSerialPort.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingDialogs.h"
#include "fake/RecordingFiles.h"
#include "fake/RecordingTray.h"
#include "fake/ShellStandIns.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"
#include "SameReasons.h"
#include "ToolPlatform.h"

namespace fw::scenario {

// Set-up values whose stand-ins later parts of the program read.
struct SetupValues {
  bool winamp = false;
  int volume = 32768;
  bool mixerFail = false;
  int screenWidth = 1024;
  int screenHeight = 768;
  int cursorX = 500;
  int cursorY = 400;
  std::optional<int> httpStatus;  // nothing: the request fails
  std::string httpBody;
  std::string time = "12:00:00";
  // The program's rules for the names of files and devices that the user
  // chooses; its own folder keeps this system's.
  PathRules paths = tools::systemPathRules();
};

class World : private FormObserver {
 public:
  World(std::string folder, std::ostream* echo);
  ~World() override;

  void start(std::vector<std::string> args);
  bool started() const { return program_ != nullptr; }
  Program& program() { return *program_; }

  fake::Transcript& transcript() { return transcript_; }
  fake::VirtualClock& clock() { return clock_; }
  fake::RecordingDialogs& dialogs() { return dialogs_; }
  fake::FakeSerialPort& serial() { return serial_; }
  fake::RecordingFiles& files() { return files_; }
  SetupValues& setup() { return setup_; }
  // The player window may come and go while the program runs.
  void setWinamp(bool on);
  const std::string& folder() const { return folder_; }
  void setExePath(std::string path) { exePath_ = std::move(path); }

  // A script's path: one not starting with '/' lies in the program's folder.
  std::string resolve(const std::string& path) const;

 private:
  // The set-up values into the stand-ins, at start.
  void applySetup();
  bool soundFileExists(const std::string& file) const;
  void visibilityChanged(const Form& form) override;

  std::string folder_;
  std::string exePath_;
  fake::Transcript transcript_;
  fake::VirtualClock clock_;
  fake::RecordingDialogs dialogs_;
  fake::FakeSerialPort serial_;
  fake::RecordingTray tray_;
  fake::RecordingApplication application_;
  SameReasons diskFiles_;
  fake::RecordingFiles files_;
  fake::ActionStandIns actions_;
  fake::ShellStandIns shell_;
  SetupValues setup_;
  std::unique_ptr<Program> program_;
};

}  // namespace fw::scenario
