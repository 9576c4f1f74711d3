#pragma once
// The commands on the entries of the KeyMap list: New event and Edit open
// the event editor, Copy duplicates the selected entry, Delete removes it;
// with the list's context menu PopupMenu2.
#include "base/KeyMapList.h"

namespace fw {

class Dialogs;
class SerialPort;
class TForm1;
class TForm2;
class Tray;
struct StateFlags;

class ListCommands {
 public:
  ListCommands(TForm1& form, TForm2& editor, StateFlags& state, Dialogs& dialogs, SerialPort& serial,
               Tray& tray);

  void NeuesEreignis1Click();  // New entry: opens the event editor
  void Button5Click();         // New event
  void Button6Click();         // Edit
  void Button11Click();        // Copy
  void Button7Click();         // Delete
  void ListView1MouseDown(MouseButton button);

 private:
  void wire();
  // False, after telling the user, when no entry is selected.
  bool haveSelection();
  void openEditor(const char* title);

  TForm1& form_;
  TForm2& editor_;
  StateFlags& state_;
  Dialogs& dialogs_;
  SerialPort& serial_;
  Tray& tray_;
};

}  // namespace fw
