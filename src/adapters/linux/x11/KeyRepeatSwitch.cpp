#include "linux/x11/KeyRepeatSwitch.h"

#include <X11/Xlib.h>

namespace fw::x11 {

KeyRepeatSwitch::KeyRepeatSwitch(Display* display) : display_(display) { refresh(); }

void KeyRepeatSwitch::refresh() {
  if (!display_) return;
  XKeyboardState state{};
  XGetKeyboardControl(display_, &state);
  globalRepeat_ = state.global_auto_repeat == AutoRepeatModeOn;
  for (std::size_t i = 0; i < repeats_.size(); ++i) repeats_[i] = state.auto_repeats[i];
}

bool KeyRepeatSwitch::serverRepeats(unsigned keycode) const {
  if (!globalRepeat_ || keycode / 8 >= repeats_.size()) return false;
  return (repeats_[keycode / 8] >> (keycode % 8)) & 1;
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
  refresh();
}

}  // namespace fw::x11
