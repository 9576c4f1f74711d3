#pragma once
#include "model/Form.h"

namespace fw {

// The popup window window, created hidden at start.
class TForm4 : public Form {
 public:
  TForm4() : Form("TForm4", "", 262, 105, 0) {}
};

}  // namespace fw
