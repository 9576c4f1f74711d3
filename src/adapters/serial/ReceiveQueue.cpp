#include "ReceiveQueue.h"

#include <algorithm>

#include "text/Windows1252Literal.h"

namespace fw::serial {
namespace {

// Where the first slice of `bytes` ends: after its last line end within
// kSliceBytes, or at kSliceBytes when a line is longer than that.
std::size_t sliceEnd(const std::string& bytes, std::size_t from) {
  const std::size_t limit = std::min(bytes.size() - from, ReceiveQueue::kSliceBytes);
  if (from + limit == bytes.size()) return bytes.size();
  const std::size_t lineEnd = bytes.find_last_of("\r\n", from + limit - 1);
  return lineEnd == std::string::npos || lineEnd < from ? from + limit : lineEnd + 1;
}

}  // namespace

ReceiveQueue::ReceiveQueue(const MonotonicClock& clock, Warn warn) : clock_(clock), warn_(std::move(warn)) {}

void ReceiveQueue::addChunk(std::string chunk) {
  if (chunk.size() <= kSliceBytes) {
    addSlice(std::move(chunk));
    return;
  }
  for (std::size_t from = 0; from < chunk.size();) {
    const std::size_t end = sliceEnd(chunk, from);
    addSlice(chunk.substr(from, end - from));
    from = end;
  }
}

void ReceiveQueue::addSlice(std::string slice) {
  if (slice.empty()) return;
  waitingBytes_ += slice.size();
  pending_.push_back({Kind::Chunk, std::move(slice)});
  if (waitingBytes_ > kMaxWaitingBytes) dropOldest();
}

void ReceiveQueue::addLost(std::string reason) {
  pending_.push_back({Kind::Lost, std::move(reason)});
  if (delivering_) lossPending();
}

void ReceiveQueue::addDataLost(std::string reason) { dataLost(false, std::move(reason)); }

// One piece of news stands for every loss: the latest of them, which comes
// after every line whose release may be missing. What an earlier one would
// have let go, or one that waits for a handler, goes at once.
void ReceiveQueue::dataLost(bool atFront, std::string reason) {
  const auto earlier =
      std::find_if(pending_.begin(), pending_.end(), [](const Event& e) { return e.kind == Kind::DataLost; });
  const bool merged = earlier != pending_.end();
  if (merged && atFront) {
    lossPending();
    return;
  }
  if (merged) pending_.erase(earlier);
  if (atFront)
    pending_.push_front({Kind::DataLost, std::move(reason)});
  else
    pending_.push_back({Kind::DataLost, std::move(reason)});
  if (merged || delivering_) lossPending();
}

void ReceiveQueue::lossPending() {
  // A copy: the handler may replace itself while it runs.
  const auto handler = onLossPending;
  if (handler) handler();
}

// Down to three quarters of the bound, so that a flood drops in batches,
// not line by line. A release among the dropped lines is lost, so the core
// hears of the loss before the lines that follow it.
void ReceiveQueue::dropOldest() {
  auto it = pending_.begin();
  while (it != pending_.end() && waitingBytes_ > kMaxWaitingBytes / 4 * 3) {
    if (it->kind != Kind::Chunk) {
      ++it;
      continue;
    }
    waitingBytes_ -= it->text.size();
    it = pending_.erase(it);
  }
  if (!dropTold_) {
    dropTold_ = true;
    if (warn_)
      warn_("Serieller Port: mehr als " + std::to_string(kMaxWaitingBytes / 1024) +
            " KiB empfangen, während das Programm beschäftigt war: die ältesten Zeilen werden verworfen"_cp1252);
    dataLost(true, "empfangene Zeilen verworfen, während das Programm beschäftigt war"_cp1252);
  }
}

void ReceiveQueue::clear() {
  pending_.clear();
  waitingBytes_ = 0;
  dropTold_ = false;
}

bool ReceiveQueue::deliver(int budgetMs) {
  if (delivering_) return !pending_.empty();
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{delivering_};
  delivering_ = true;
  const std::int64_t until = clock_.nowMs() + budgetMs;
  while (!pending_.empty()) {
    Event event = std::move(pending_.front());
    pending_.pop_front();
    if (event.kind == Kind::Chunk) waitingBytes_ -= event.text.size();
    handOn(event);
    if (clock_.nowMs() >= until) break;
  }
  return !pending_.empty();
}

void ReceiveQueue::handOn(const Event& event) {
  if (event.kind == Kind::DataLost) dropTold_ = false;
  // A copy: the handler may replace itself while it runs.
  const auto handler = event.kind == Kind::Chunk ? onChunk : event.kind == Kind::Lost ? onLost : onDataLost;
  if (handler) handler(event.text);
}

void ReceiveQueue::deliverTo(SerialPort& port) {
  onChunk = [&port](const std::string& chunk) {
    if (port.onReceived) port.onReceived(chunk);
  };
  onLost = [&port](const std::string& reason) {
    if (port.onLost) port.onLost(reason);
  };
  onDataLost = [&port](const std::string& reason) {
    if (port.onDataLost) port.onDataLost(reason);
  };
  onLossPending = [&port] {
    if (port.onLossPending) port.onLossPending();
  };
}

void ReceiveQueue::stopDelivering() {
  onChunk = nullptr;
  onLost = nullptr;
  onDataLost = nullptr;
  onLossPending = nullptr;
}

}  // namespace fw::serial
