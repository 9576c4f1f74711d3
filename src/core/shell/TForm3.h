#pragma once
// The settings dialog: every control of its design at its place, with its
// label texts. Its check boxes have no text of their own; the label to the
// right of each says what it does, and clicking a label toggles nothing.
#include "model/Control.h"
#include "model/Form.h"

namespace fw {

class TForm3 : public Form {
 public:
  TForm3();

  Control CheckBox1;  // settings line 0: start with the desktop session, in the tray
  Control Label1;     // caption of CheckBox1
  Control Label2;     // caption of CheckBox1, second line
  Control CheckBox2;  // settings line 2: connect automatically after start
  Control Label3;     // caption of CheckBox2
  Control CheckBox3;  // settings line 3: load the last KeyMap at start
  Control Label4;     // caption of CheckBox3
  Control Label5;     // caption before Edit1
  Control Edit1;      // settings line 4: milliseconds until a sound stops
  Control Label6;     // unit after Edit1
  Control Label7;     // caption before Edit2
  Control Edit2;      // settings line 5: milliseconds until the popup hides
  Control Label8;     // unit after Edit2
  Control CheckBox5;  // settings line 7: disconnect before the main window closes
  Control Label9;     // caption of CheckBox5
  Control CheckBox6;  // settings line 8: no message boxes about sounds
  Control Label10;    // caption of CheckBox6
  Control Label11;    // heading of the expert options, in red
  Control CheckBox4;  // settings line 6: keep the port open when the handshake fails
  Control Label12;    // caption of CheckBox4
  Control Button3;    // restore the defaults into the controls; nothing is stored
  Control Button2;    // Cancel
  Control Button1;    // Save
};

}  // namespace fw
