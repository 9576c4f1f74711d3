#pragma once
// The settings dialog's behaviour: it shows the lines of config.ini as the
// program holds them, and a save writes them back, sets the option flags at
// once and writes or deletes the start-at-login entry.
#include <cstddef>
#include <string>

namespace fw {

class Autostart;
class Control;
class Dialogs;
class LogPane;
class SettingsLines;
class TForm1;
class TForm3;
struct Environment;
struct StateFlags;

class SettingsDialog {
 public:
  struct Windows {
    TForm1& main;
    TForm3& dialog;
  };
  SettingsDialog(Windows windows, StateFlags& state, SettingsLines& settings, Dialogs& dialogs,
                 Autostart& autostart, LogPane& log, const Environment& env);

  void ndern1Click();   // opens the dialog
  void FormShow();      // fills the controls from SettingsLines
  void Button1Click();  // Save
  void Button2Click();  // Cancel
  void FormClose();     // the close box: Cancel
  void Button3Click();  // restore defaults into the controls

 private:
  bool saveAutostart();
  void saveTime(const Control& edit, std::size_t line, const char* prefix, const char* refusal);
  void leave();

  TForm1& main_;
  TForm3& dialog_;
  StateFlags& state_;
  SettingsLines& settings_;
  Dialogs& dialogs_;
  Autostart& autostart_;
  LogPane& log_;
  const Environment& env_;
};

}  // namespace fw
