#pragma once
// Received bytes go on to the core in chunks that end at a line end. The
// bytes of an unfinished line wait for their rest, within limits; the
// adapter owns the timer and asks how long to wait (waitMs) after each
// arrival, and calls expire() when that time has passed without more data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "MonotonicClock.h"
#include "ReceiveQueue.h"

namespace fw::serial {

class LineHoldBack {
 public:
  // How long the bytes of an unfinished line wait for more, counted anew
  // from each arrival. A +CKEV line takes about 1 ms on the wire, but the
  // OS hands it over in pieces cut by USB latency timers (16 ms on common
  // adapters) and Bluetooth packets; a press and its release are never that
  // close together, so the wait costs nothing noticeable and keeps a
  // release from being cut off its key.
  static constexpr int kWaitMs = 30;
  // However its bytes trickle in, an unfinished line is held back no longer
  // than this from its first byte, and no longer than this many bytes.
  static constexpr int kLimitMs = 500;
  static constexpr std::size_t kLimitBytes = 512;

  // `warn` gets the log line of a cut key line.
  LineHoldBack(const MonotonicClock& clock, ReceiveQueue& queue, Warn warn);

  // Complete lines go on to the queue at once; an unfinished line waits,
  // or is cut at once when past its limits. False when `data` is empty.
  bool absorb(std::string_view data);
  // Milliseconds until expire() is due; -1 when nothing is held back.
  int waitMs() const;
  // The wait is over: a held line whose time has come goes on unfinished.
  // If it was a key line its release may be what is missing, so the core
  // is told that data was lost, after the line.
  void expire();
  // What is held goes on as it is (the device is gone; nothing more comes).
  void release();
  void clear();
  bool holding() const { return !tail_.empty(); }

 private:
  void cut();

  const MonotonicClock& clock_;
  ReceiveQueue& queue_;
  Warn warn_;
  // Received bytes after the last line end, waiting for the rest.
  std::string tail_;
  std::int64_t tailStart_ = 0;
  std::int64_t deadline_ = 0;
};

}  // namespace fw::serial
