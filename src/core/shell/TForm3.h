#pragma once
#include "model/Form.h"

namespace fw {

// The settings dialog window, created hidden at start.
class TForm3 : public Form {
 public:
  TForm3() : Form("TForm3", "Установки", 400, 297, 6) {}
};

}  // namespace fw
