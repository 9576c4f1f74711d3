#pragma once
// Key events as the X server hands them to a RECORD client, each stamped
// with CLOCK_MONOTONIC the moment it is read: the clock a writer on the
// serial line also reads, so that the two can be subtracted.
#include <cstdint>

typedef struct _XDisplay Display;

namespace fw::bench {

struct KeyEvent {
  bool press = false;
  unsigned keycode = 0;
  std::int64_t arrivedNs = 0;
};

class KeyEventClock {
 public:
  KeyEventClock() = default;
  ~KeyEventClock();
  KeyEventClock(const KeyEventClock&) = delete;
  KeyEventClock& operator=(const KeyEventClock&) = delete;

  // Records every client's key events on the server of $DISPLAY.
  bool start();
  // The next key event; false when none comes within `timeoutMs`.
  bool next(KeyEvent& event, int timeoutMs);

 private:
  Display* control_ = nullptr;
  Display* data_ = nullptr;
  unsigned long context_ = 0;
};

std::int64_t monotonicNs();

}  // namespace fw::bench
