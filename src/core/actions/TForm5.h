#pragma once
// The full-screen clock: the local time across the whole screen, on top of
// other windows, partly transparent.
#include "actions/FontLabel.h"
#include "model/Form.h"
#include "platform/Timer.h"

namespace fw {

class TimerService;

class TForm5 : public Form {
 public:
  static constexpr int kAlphaBlendValue = 150;
  static constexpr const char* kColor = "clWhite";

  explicit TForm5(TimerService& timers)
      : Form("TForm5", "", 1024, 768, 0),
        Label1(*this, "Label1", {0, 0, 1024, 0}, {"Arial Black", 0, true, {}}),
        Timer1(*this, "Timer1", 1000, timers) {}

  // Its text is centred in the label, which spans the screen.
  FontLabel Label1;  // the local time
  Timer Timer1;      // refreshes the time, 1000 ms
};

}  // namespace fw
