/*
 * Keeps data and loss events in one deque that deliver() empties from the front, including events
 * added while a handler runs.
 */
#include "ReceiveQueue.h"

namespace fw::qt {

void ReceiveQueue::addChunk(std::string chunk) {
  if (!chunk.empty()) pending_.push_back({false, std::move(chunk)});
}

void ReceiveQueue::addLost(std::string reason) { pending_.push_back({true, std::move(reason)}); }

void ReceiveQueue::deliver() {
  if (delivering_) return;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{delivering_};
  delivering_ = true;
  while (!pending_.empty()) {
    // Taken out before the handler runs, so a clear() inside it cannot destroy the text in use.
    Event event = std::move(pending_.front());
    pending_.pop_front();
    // A copy: the handler may replace itself while it runs.
    const auto handler = event.lost ? onLost : onChunk;
    if (handler) handler(event.text);
  }
}

}  // namespace fw::qt
