#include "linux/evdev/MouseButtons.h"

#include <linux/input-event-codes.h>

#include "platform/Pointer.h"

namespace fw::evdev {

std::optional<ButtonEvent> buttonEventFor(std::uint32_t flags) {
  switch (flags) {
    case MOUSEEVENTF_LEFTDOWN: return ButtonEvent{BTN_LEFT, true};
    case MOUSEEVENTF_LEFTUP: return ButtonEvent{BTN_LEFT, false};
    case MOUSEEVENTF_RIGHTDOWN: return ButtonEvent{BTN_RIGHT, true};
    case MOUSEEVENTF_RIGHTUP: return ButtonEvent{BTN_RIGHT, false};
    default: return std::nullopt;
  }
}

}  // namespace fw::evdev
