#pragma once
// The mouse pointer: its position in screen pixels and its buttons.
#include <cstdint>

namespace fw {

inline constexpr std::uint32_t MOUSEEVENTF_LEFTDOWN = 2;
inline constexpr std::uint32_t MOUSEEVENTF_LEFTUP = 4;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTDOWN = 8;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTUP = 16;

struct PointerPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class Pointer {
 public:
  virtual ~Pointer() = default;
  virtual PointerPosition position() const = 0;
  virtual void setPosition(std::int32_t x, std::int32_t y) = 0;
  // One button event (a MOUSEEVENTF_* flag) where the pointer is.
  virtual void mouse_event(std::uint32_t flags) = 0;
};

}  // namespace fw
