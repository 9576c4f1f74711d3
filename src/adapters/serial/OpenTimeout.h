#pragma once
// How long a serial port's open may wait for its device. A Bluetooth
// serial port's open waits for the radio link: a phone in reach answers
// the page within about 5 s (the Bluetooth page time-out's usual value),
// and one that asks its user to allow the link needs the user as well.
// 20 s covers both; a phone silent for longer is off or out of reach, and
// the link's next try comes anyway.
#include <string>

namespace fw::serial {

inline constexpr int kOpenTimeoutMs = 20000;

// The reason the user reads when the wait is given up.
std::string openTimedOut(int timeoutMs);

}  // namespace fw::serial
