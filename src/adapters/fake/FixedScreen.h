#pragma once
#include "platform/Screen.h"

namespace fw::fake {

// A screen of the size the test sets (1024 x 768 unless told).
class FixedScreen : public Screen {
 public:
  void setSize(int width, int height) { size_ = {width, height}; }
  ScreenSize size() const override { return size_; }

 private:
  ScreenSize size_{1024, 768};
};

}  // namespace fw::fake
