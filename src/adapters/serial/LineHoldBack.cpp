#include "LineHoldBack.h"

#include <algorithm>

#include "text/Windows1252Literal.h"

namespace fw::serial {
namespace {

// Where the last complete line ends (just past its CR or LF), 0 for none.
std::size_t endOfCompleteLines(const std::string& bytes) {
  const std::size_t last = bytes.find_last_of("\r\n");
  return last == std::string::npos ? 0 : last + 1;
}

}  // namespace

LineHoldBack::LineHoldBack(const MonotonicClock& clock, ReceiveQueue& queue, Warn warn)
    : clock_(clock), queue_(queue), warn_(std::move(warn)) {}

bool LineHoldBack::absorb(std::string_view data) {
  if (data.empty()) return false;
  const bool fresh = tail_.empty();
  tail_.append(data);
  const std::size_t complete = endOfCompleteLines(tail_);
  if (complete > 0) {
    queue_.addChunk(tail_.substr(0, complete));
    tail_.erase(0, complete);
  }
  if (tail_.empty()) return true;
  const std::int64_t now = clock_.nowMs();
  // The bytes after a line end start a line of their own, with its own
  // time to come in.
  if (fresh || complete > 0) tailStart_ = now;
  // The wait starts again with each arrival, within the line's limits.
  const std::int64_t left = kLimitMs - (now - tailStart_);
  if (left <= 0 || tail_.size() > kLimitBytes) {
    cut();
    return true;
  }
  deadline_ = now + std::min<std::int64_t>(kWaitMs, left);
  return true;
}

int LineHoldBack::waitMs() const {
  if (tail_.empty()) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, deadline_ - clock_.nowMs()));
}

void LineHoldBack::expire() {
  if (!tail_.empty() && clock_.nowMs() >= deadline_) cut();
}

void LineHoldBack::cut() {
  const bool keyLine = tail_.find('+') != std::string::npos;
  if (keyLine && warn_)
    warn_("eine Zeile blieb nach " + std::to_string(clock_.nowMs() - tailStart_) +
          " ms unvollständig: gehaltene Tasten werden losgelassen"_cp1252);
  release();
  if (keyLine) queue_.addDataLost("eine empfangene Zeile blieb unvollständig"_cp1252);
}

void LineHoldBack::release() {
  queue_.addChunk(std::move(tail_));
  tail_.clear();
}

void LineHoldBack::clear() { tail_.clear(); }

}  // namespace fw::serial
