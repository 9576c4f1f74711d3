#include "x11/KeyRepeatSwitch.h"

#include <X11/Xlib.h>

namespace fw::x11 {

bool KeyRepeatSwitch::serverRepeats(unsigned keycode) const {
  XKeyboardState state{};
  XGetKeyboardControl(display_, &state);
  if (state.global_auto_repeat != AutoRepeatModeOn) return false;
  return (state.auto_repeats[keycode / 8] >> (keycode % 8)) & 1;
}

void KeyRepeatSwitch::setRepeat(unsigned keycode, bool on) {
  XKeyboardControl control{};
  control.key = static_cast<int>(keycode);
  control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
  XChangeKeyboardControl(display_, KBKey | KBAutoRepeatMode, &control);
}

void KeyRepeatSwitch::hold(unsigned keycode) {
  if (switchedOff_.count(keycode) || !serverRepeats(keycode)) return;
  setRepeat(keycode, false);
  switchedOff_.insert(keycode);
}

void KeyRepeatSwitch::release(unsigned keycode) {
  if (!switchedOff_.erase(keycode)) return;
  setRepeat(keycode, true);
}

}  // namespace fw::x11
