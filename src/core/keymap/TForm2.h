#pragma once
// The event editor: every control of its design at its place, with its
// caption at start. Its behaviour lives in the editor's controller.
#include "model/Control.h"
#include "model/Form.h"

namespace fw {

class TForm2 : public Form {
 public:
  TForm2();

  Control Image1;     // background picture; hovering it hides the Ext explanation
  Control Label10;    // caption of the key field
  Control Edit1;      // the entry's phone key, read-only
  Control Button3;    // start or stop waiting for a phone key
  Control CheckBox6;  // a long entry: runs when the phone key is held
  Control Label12;    // its caption; a click toggles CheckBox6
  Control Label1;     // caption of the action list
  Control ComboBox1;  // the action list
  Control Label2;     // caption of the modifier area
  Control Label11;    // caption of the modifier area, second line
  Control CheckBox5;  // Shift
  Control Label5;     // "Shift"; a click toggles CheckBox5
  Control CheckBox1;  // extended-key flag
  Control Label6;     // "Ext"; a click toggles CheckBox1
  Control Image2;     // info picture; hovering it shows the Ext explanation
  Control CheckBox3;  // Ctrl
  Control Label3;     // "Ctrl"; a click toggles CheckBox3
  Control CheckBox2;  // Alt
  Control Label4;     // "Alt"; a click toggles CheckBox2
  Control Label7;     // caption of the popup list
  Control ComboBox4;  // the popup list
  Control Label8;     // caption of the sound list
  Control ComboBox2;  // the sound list
  Control Label9;     // caption of the KeyMap-switch list
  Control ComboBox5;  // the KeyMap-switch list
  Control Button2;    // Cancel
  Control Button1;    // OK
  Control Panel1;     // the Ext explanation, hidden at start
  Control Memo1;      // the Ext explanation's text; a click hides it
};

}  // namespace fw
