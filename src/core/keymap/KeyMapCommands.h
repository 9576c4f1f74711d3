#pragma once
// The main window's KeyMap commands New, Save, Load and Add-load, each run
// by its button and its menu item.
#include <optional>
#include <string>

#include "platform/PathRules.h"

namespace fw {

class Dialogs;
class Files;
class LogPane;
class TForm1;
struct StateFlags;

class KeyMapCommands {
 public:
  KeyMapCommands(TForm1& form, StateFlags& state, Dialogs& dialogs, Files& files, LogPane& log,
                 const PathRules& paths);

  void Button4Click();   // New
  void Button3Click();   // Save
  void Button2Click();   // Load
  void Button10Click();  // Add-load

 private:
  void wire();
  // True when nothing unsaved would be lost, or the user agrees to lose it.
  bool mayDiscardChanges();
  void report(const std::string& error);

  TForm1& form_;
  StateFlags& state_;
  Dialogs& dialogs_;
  Files& files_;
  LogPane& log_;
  const PathRules& paths_;
};

}  // namespace fw
