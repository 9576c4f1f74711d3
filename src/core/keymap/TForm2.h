#pragma once
#include "model/Form.h"

namespace fw {

// The event editor window, created hidden at start.
class TForm2 : public Form {
 public:
  TForm2() : Form("TForm2", "", 257, 231, 6) {}
};

}  // namespace fw
