#pragma once
// The warning shown while a restart or shutdown is pending: two texts
// across the whole screen. Borderless, in the colour of button faces.
#include "actions/FontLabel.h"
#include "model/Form.h"

namespace fw {

class TForm6 : public Form {
 public:
  static constexpr const char* kColor = "clBtnFace";

  TForm6()
      : Form("TForm6", "", 1024, 768, 0),
        Label1(*this, "Label1", {0, 0, 1024, 0}, {"Arial", 0, true, {}},
               "Компьютер завершает работу и перезагрузится!"),
        Label2(*this, "Label2", {0, 0, 1024, 0}, {"Arial", 0, true, "clRed"},
               "Произойдет завершение через 15 секунд после нажатия клавиши мобильного "
               "телефона или нажмите на это окно!") {}

  // The window's place on the screen.
  int Left = 0;
  int Top = 0;
  FontLabel Label1;  // the restart or shutdown notice
  FontLabel Label2;  // how to cancel it, in red
};

}  // namespace fw
