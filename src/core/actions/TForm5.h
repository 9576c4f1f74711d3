#pragma once
#include "model/Form.h"

namespace fw {

// The full-screen clock window, created hidden at start.
class TForm5 : public Form {
 public:
  TForm5() : Form("TForm5", "", 1024, 768, 0) {}
};

}  // namespace fw
