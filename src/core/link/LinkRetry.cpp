/*
 * Waits out a pause before each reconnect try: begin starts the count afresh, while again counts
 * on and so lengthens the pause.
 */
#include "link/LinkRetry.h"

#include <algorithm>

namespace fw {

namespace {
constexpr int kFirstDelayMs = 1000;
constexpr int kLongestDelayMs = 30000;
}  // namespace

int retryDelayMs(int attempt) {
  int delay = kFirstDelayMs;
  // Attempt 5 gives 16000; from attempt 6 on, doubling ends at 32000, cut to 30000, so a large
  // attempt cannot overflow.
  for (int i = 1; i < attempt && delay < kLongestDelayMs; ++i) delay *= 2;
  return std::min(delay, kLongestDelayMs);
}

LinkRetry::LinkRetry(Form& owner, TimerService& timers) : timer_(owner, "ReconnectTimer", kFirstDelayMs, timers) {
  timer_.onTimer = [this] {
    // Stopped before onTry runs, so that a begin or again called from within it leaves the timer
    // running.
    timer_.stop();
    if (onTry) onTry();
  };
}

void LinkRetry::begin(std::string port) {
  port_ = std::move(port);
  attempt_ = 0;
  schedule();
}

void LinkRetry::again() { schedule(); }

void LinkRetry::stop() { timer_.stop(); }

void LinkRetry::schedule() {
  ++attempt_;
  timer_.setInterval(retryDelayMs(attempt_));
  timer_.start();
}

}  // namespace fw
