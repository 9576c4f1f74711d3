#pragma once
// The X server repeats a held key by itself, a Windows program's injected
// key is never repeated: a KeyMap entry repeats only through its "/ Repeat "
// segment. So while Fernwink holds a key, the server's repeat of that one
// keycode is off, and back to what it was at the key's release.
#include <array>
#include <set>

typedef struct _XDisplay Display;

namespace fw::x11 {

class KeyRepeatSwitch {
 public:
  explicit KeyRepeatSwitch(Display* display);
  void hold(unsigned keycode);
  void release(unsigned keycode);

 private:
  bool serverRepeats(unsigned keycode) const;
  void setRepeat(unsigned keycode, bool on);
  // Reads the server's repeat settings. Done at start and after each
  // release, never before a press: a press must not wait for a round trip.
  void refresh();

  Display* display_;
  std::set<unsigned> switchedOff_;
  bool globalRepeat_ = false;
  std::array<char, 32> repeats_{};
};

}  // namespace fw::x11
