#pragma once
// The event editor: every control of its design at its place, with its
// caption at start. Its behaviour lives in the editor's controller.
#include "model/Control.h"
#include "model/Form.h"

namespace fw {

class TForm2 : public Form {
 public:
  TForm2();

  Control Image1;
  Control Label10;
  Control Edit1;
  Control Button3;
  Control Label1;
  Control ComboBox1;
  Control Label2;
  Control Label11;
  Control CheckBox5;
  Control Label5;
  Control CheckBox1;
  Control Label6;
  Control Image2;
  Control CheckBox3;
  Control Label3;
  Control CheckBox2;
  Control Label4;
  Control Label7;
  Control ComboBox4;
  Control Label8;
  Control ComboBox2;
  Control Label9;
  Control ComboBox5;
  Control Button2;
  Control Button1;
  Control Panel1;
  Control Memo1;
};

}  // namespace fw
