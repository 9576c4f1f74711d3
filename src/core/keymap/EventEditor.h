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

  void Button3Click();
  void ComboBox1Change();
  void FormKeyDown(int vk, KeyModifiers modifiers);
  void ComboBox2Change();
  void ComboBox5Change();
  void Label3Click();
  void Label4Click();
  void Label5Click();
  void Label6Click();
  void Button1Click();
  void Button2Click();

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
