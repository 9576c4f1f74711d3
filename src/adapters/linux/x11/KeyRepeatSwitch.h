#pragma once
// The X server repeats a held key by itself, a Windows program's injected
// key is never repeated: a KeyMap entry repeats only through its "/ Repeat "
// segment. So while Fernwink holds a key, the server's repeat of that one
// keycode is off, and back to what it was at the key's release.
#include <set>

typedef struct _XDisplay Display;

namespace fw::x11 {

class KeyRepeatSwitch {
 public:
  explicit KeyRepeatSwitch(Display* display) : display_(display) {}
  void hold(unsigned keycode);
  void release(unsigned keycode);

 private:
  bool serverRepeats(unsigned keycode) const;
  void setRepeat(unsigned keycode, bool on);

  Display* display_;
  std::set<unsigned> switchedOff_;
};

}  // namespace fw::x11
