#pragma once
// Start-up and exit of the main window: reading and applying config.ini,
// the automatic connect, the start from autostart, and the close decision
// with the writing of config.ini and lastkm.kmap.
#include <optional>
#include <string>

#include "base/Ports.h"

namespace fw {

class LogPane;
class SettingsLines;
class TForm1;
struct StateFlags;

// CloseUnsaved: the files could not be written, and the user chose to end
// all the same.
enum class CloseOutcome { StayOpen, Close, CloseUnsaved };

class Lifecycle {
 public:
  Lifecycle(TForm1& form, StateFlags& state, SettingsLines& settings, LogPane& log, const Ports& ports,
            const Environment& env);

  void FormCreate();   // resets the state, applies config.ini
  void FormShow();     // a start with "am" goes to the tray
  void Timer3Timer();  // the automatic connect
  CloseOutcome FormClose();
  // The end the system asks for writes both files, each where it can, and
  // tells a failure in the log: no box can be answered then.
  void writeFilesWhereTheyCan();
  // The program's folder cannot be made or written, for the system's
  // `reason`: told at the start, since nothing kept will be saved.
  void folderUnwritable(const std::string& reason);

 private:
  bool readSettings();
  void selectPort(const std::string& name);
  bool chosenPortShown() const;
  void chosenPortMissing();
  void loadLastKeyMap();
  void firstStart();
  bool writeFilesAtExit();
  std::optional<std::string> writeConfigFile();
  std::optional<std::string> writeLastKeyMap();
  CloseOutcome whenNotWritten();

  TForm1& form_;
  StateFlags& state_;
  SettingsLines& settings_;
  LogPane& log_;
  Ports ports_;
  const Environment& env_;
};

}  // namespace fw
