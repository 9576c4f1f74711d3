#pragma once
// The event editor's handlers: the phone-key wait, the PC-key capture, the
// choices in its lists, OK, Cancel and the reset for the next use.
#include "model/Form.h"

namespace fw {

class Control;
class Dialogs;
class SerialPort;
class TForm1;
class TForm2;
class Tray;
struct StateFlags;

class EventEditor {
 public:
  EventEditor(TForm2& editor, TForm1& main, StateFlags& state, Dialogs& dialogs,
              SerialPort& serial, Tray& tray);

  void Button3Click();                               // start or stop waiting for a phone key
  void ComboBox1Change();                            // the action list: program choice, PC-key capture
  void FormKeyDown(int vk, KeyModifiers modifiers);  // captures a PC key while pcKeyCapture is set
  void ComboBox2Change();                            // the sound list: choose a sound file
  void ComboBox5Change();                            // the KeyMap-switch list: choose a KeyMap file
  void Label3Click();                                // toggles Ctrl
  void Label4Click();                                // toggles Alt
  void Label5Click();                                // toggles Shift
  void Label6Click();                                // toggles Ext
  void Label12Click();                               // toggles the long entry
  void Button1Click();                               // OK: stores the entry
  void Button2Click();                               // Cancel, also the close box

 private:
  void wire();
  void startPcKeyCapture();
  void endPcKeyCapture();
  void chooseProgram();
  void chooseFileRow(Control& list, int commandRow, const char* filter);
  void setModifierBoxes(KeyModifiers modifiers);
  void storeEntry();
  void reactivate();
  void closeEditor();
  void reset();

  TForm2& editor_;
  TForm1& main_;
  StateFlags& state_;
  Dialogs& dialogs_;
  SerialPort& serial_;
  Tray& tray_;
};

}  // namespace fw
