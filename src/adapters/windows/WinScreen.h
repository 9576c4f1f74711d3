#pragma once
// The primary screen's size in pixels, read anew at each call so that a
// changed resolution is seen. A program that does not declare itself
// aware of the screen's scale gets it in scaled pixels, as its windows are.
#include "platform/Screen.h"

namespace fw::windows {

class WinScreen : public Screen {
 public:
  ScreenSize size() const override;
};

}  // namespace fw::windows
