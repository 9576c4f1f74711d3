#include "KeyboardMode.h"

namespace fw::phonesim {

KeyboardMode::KeyboardMode(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &old_) != 0) return;
  saved_ = true;
  termios keypad = old_;
  // ISIG stays on: Ctrl-C still interrupts, and the signal handler brings
  // the loop to an orderly end that restores the terminal.
  keypad.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  keypad.c_cc[VMIN] = 1;
  keypad.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &keypad);
}

KeyboardMode::~KeyboardMode() {
  if (saved_) tcsetattr(fd_, TCSANOW, &old_);
}

}  // namespace fw::phonesim
