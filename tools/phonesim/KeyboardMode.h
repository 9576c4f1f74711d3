#pragma once
// The user's terminal switched to one character at a time without echo, for
// the interactive keypad; the old settings come back when this ends.
#include <termios.h>

namespace fw::phonesim {

class KeyboardMode {
 public:
  explicit KeyboardMode(int fd);
  ~KeyboardMode();
  KeyboardMode(const KeyboardMode&) = delete;
  KeyboardMode& operator=(const KeyboardMode&) = delete;

 private:
  int fd_;
  bool saved_ = false;
  termios old_{};
};

}  // namespace fw::phonesim
