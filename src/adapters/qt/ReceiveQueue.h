#pragma once
// Hands received data and the loss of the device to the core one event at a
// time, in arrival order. A handler may run a nested event loop (a modal
// box) during which more data arrives; that data waits here until the
// handler has returned, so the core never sees one chunk inside another.
#include <deque>
#include <functional>
#include <string>

namespace fw::qt {

class ReceiveQueue {
 public:
  std::function<void(const std::string& chunk)> onChunk;
  std::function<void(const std::string& reason)> onLost;

  void addChunk(std::string chunk);
  void addLost(std::string reason);
  // Hands on everything queued, unless a handler is running already: then
  // that handler's caller goes on with it once the handler has returned.
  void deliver();
  // Forgets what has not been handed on yet: the port was closed on purpose.
  void clear() { pending_.clear(); }
  bool delivering() const { return delivering_; }

 private:
  struct Event {
    bool lost;
    std::string text;
  };

  std::deque<Event> pending_;
  bool delivering_ = false;
};

}  // namespace fw::qt
