#pragma once
#include "platform/Pointer.h"

namespace fw::fake {

class Transcript;

// A pointer that starts where the test puts it; records `cursor X Y` and
// `mouse FLAGS`.
class RecordingPointer : public Pointer {
 public:
  explicit RecordingPointer(Transcript& transcript) : transcript_(transcript) {}
  void place(std::int32_t x, std::int32_t y) { position_ = {x, y}; }

  PointerPosition position() const override { return position_; }
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;

 private:
  Transcript& transcript_;
  PointerPosition position_{500, 400};
};

}  // namespace fw::fake
