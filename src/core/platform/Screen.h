#pragma once
// The size of the screen in pixels.
namespace fw {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual ScreenSize size() const = 0;
};

}  // namespace fw
