#pragma once
// The popup window: the phone key and the entry's description, shown for
// the stopsplash time. Borderless, white, on top of other windows, centred
// on the desktop, partly transparent.
#include "actions/FontLabel.h"
#include "keymap/FileNamePieces.h"
#include "model/Form.h"

namespace fw {

class TForm4 : public Form {
 public:
  static constexpr int kAlphaBlendValue = 177;
  static constexpr const char* kColor = "clWhite";

  TForm4()
      : Form("TForm4", "", 262, 105, 0),
        Label1(*this, "Label1", {112, 16, 0, 24}, {"Arial", 24, true, {}}),
        Label2(*this, "Label2", {16, 64, 0, 16}, {"Arial", 16, true, {}}) {
    Label2.setTextSplit(&descriptionPieces);
  }

  // Both size themselves to their text on one line; the window cuts off
  // what does not fit.
  FontLabel Label1;  // the phone key
  FontLabel Label2;  // the entry's description
};

}  // namespace fw
