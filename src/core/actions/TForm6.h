#pragma once
#include "model/Form.h"

namespace fw {

// The shutdown warning window, created hidden at start.
class TForm6 : public Form {
 public:
  TForm6() : Form("TForm6", "", 1024, 768, 0) {}
};

}  // namespace fw
