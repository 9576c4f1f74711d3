#pragma once
// The primary screen's size in device-independent pixels, read anew at each
// call so that a changed resolution or another primary screen is seen.
// Needs a QGuiApplication; with no screen at all the size is 0 x 0.
#include "platform/Screen.h"

namespace fw::qt {

class QtScreen : public Screen {
 public:
  ScreenSize size() const override;
};

}  // namespace fw::qt
