#pragma once
// The primary screen's size, read anew at each call so that a changed
// resolution is seen, in the units of the windows' designs (pixels at
// 96 dpi), which the views scale back to the screen's pixels: on a screen
// scaled to 200 % the full-screen windows are made half as large in
// design units and fill the screen.
#include "platform/Screen.h"

namespace fw::windows {

class WinScreen : public Screen {
 public:
  ScreenSize size() const override;
};

}  // namespace fw::windows
