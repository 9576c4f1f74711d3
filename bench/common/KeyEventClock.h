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
  // A round trip of the clock's own: the server writes out what it holds
  // for its recording clients once it has output for some client, and a
  // program that only flushes leaves its last events there.
  void pushOutWhatTheServerHolds();

 private:
  Display* control_ = nullptr;
  Display* data_ = nullptr;
  unsigned long context_ = 0;
};

std::int64_t monotonicNs();

}  // namespace fw::bench
