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

  Control CheckBox1;
  Control Label1;
  Control Label2;
  Control CheckBox2;
  Control Label3;
  Control CheckBox3;
  Control Label4;
  Control Label5;
  Control Edit1;
  Control Label6;
  Control Label7;
  Control Edit2;
  Control Label8;
  Control CheckBox5;
  Control Label9;
  Control CheckBox6;
  Control Label10;
  Control Label11;
  Control CheckBox4;
  Control Label12;
  Control Button3;
  Control Button2;
  Control Button1;
};

}  // namespace fw
