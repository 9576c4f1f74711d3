#pragma once
// The X server repeats a held key by itself, a Windows program's injected
// key is never repeated: a KeyMap entry repeats only through its "/ Repeat "
// segment. So the server's repeat is off for the XTest keyboard while
// Fernwink runs, and back as the user has it when it ends.
//
// The server repeats on the master keyboard, with the controls it took from
// the slave that sent the last key: switching the XTest slave's repeat off
// takes effect at the next key of that slave after another's. A change of
// the repeat for the whole server ("xset r on", a desktop applying its
// settings) reaches the master and every slave; while the XTest slave sent
// the last key, the master's repeat is switched off again too, and each
// other slave (the user's keyboards) gets back what it had, which the
// master takes from it at its next key.
#include <string>
#include <vector>

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace fw::x11 {

class XTestRepeatOff {
 public:
  explicit XTestRepeatOff(Display* display);
  ~XTestRepeatOff();
  XTestRepeatOff(const XTestRepeatOff&) = delete;
  XTestRepeatOff& operator=(const XTestRepeatOff&) = delete;

  // Why the server's repeat stays on for Fernwink's keys; empty when it is
  // off (or there is no server at all).
  const std::string& whyNot() const { return whyNot_; }
  // Follows a change of the repeat by another client; true when `event`
  // was that notice.
  bool handle(const XEvent& event);

 private:
  std::string findDevices();
  bool repeats(int device) const;
  void setRepeat(int device, bool on) const;
  // Sets the XTest slave's repeat, and the master's while it holds the
  // XTest slave's controls, without changing any other slave's.
  void setXTestRepeat(bool on);
  bool masterFollowsXTest() const;
  // The master's slaves but the XTest one: the user's keyboards, as they
  // are now (one may be plugged in while Fernwink runs).
  std::vector<int> otherSlaves() const;

  Display* display_;
  int xkbEventBase_ = -1;
  int master_ = -1;
  int xtest_ = -1;
  bool repeatedAtStart_ = false;
  std::string whyNot_;
};

}  // namespace fw::x11
