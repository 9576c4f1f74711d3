#pragma once
// Which Linux input button (BTN_* of <linux/input-event-codes.h>) a Windows
// mouse_event flag presses or lets go of, for every backend that speaks
// evdev codes.
#include <cstdint>
#include <optional>

namespace fw::evdev {

struct ButtonEvent {
  unsigned code;
  bool press;
};

// None for a flag that is no button event of the left or right button.
std::optional<ButtonEvent> buttonEventFor(std::uint32_t mouseEventFlags);

}  // namespace fw::evdev
