#pragma once
// Hands received data and the loss of the device to the core one event at a
// time, in arrival order. A handler may run a nested event loop (a modal
// box) during which more data arrives; that data waits here until the
// handler has returned, so the core never sees one chunk inside another.
// What waits is bounded: past the bound the oldest lines go, and the core
// is told that data was lost before it sees the lines that are left. A
// loss seen while a handler runs lets go of what is held at once
// (onLossPending); its news keeps its place in the order. Of the news that
// data was lost, one waits at a time, however many cuts a noisy line makes
// behind a box.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "MonotonicClock.h"
#include "platform/SerialPort.h"

namespace fw::serial {

// A line for the adapter's log (the toolkit's or the system's).
using Warn = std::function<void(std::string_view line)>;

class ReceiveQueue {
 public:
  // A phone sends a few lines a second, so this holds hours of keys; a
  // flood past it is noise or a hostile device.
  static constexpr std::size_t kMaxWaitingBytes = 256 * 1024;
  // Chunks are cut at line ends to at most this, so that no one handler
  // call runs long.
  static constexpr std::size_t kSliceBytes = 1024;

  ReceiveQueue(const MonotonicClock& clock, Warn warn);

  std::function<void(const std::string& chunk)> onChunk;
  std::function<void(const std::string& reason)> onLost;
  std::function<void(const std::string& reason)> onDataLost;
  // Called at once, even inside a handler.
  std::function<void()> onLossPending;

  // Hands every event on to the port's own handlers (the core's), read at
  // each event, so that handlers set later are heard too.
  void deliverTo(SerialPort& port);
  // Hands nothing on any more: the port is going away.
  void stopDelivering();

  void addChunk(std::string chunk);
  void addLost(std::string reason);
  // Data the core should have seen is gone (a line cut by the hold-back).
  void addDataLost(std::string reason);
  // Hands on what is queued, unless a handler is running already: then
  // that handler's caller goes on with it once the handler has returned.
  // After `budgetMs` it stops, so that the window keeps answering; true
  // when events are left.
  bool deliver(int budgetMs);
  // Forgets what has not been handed on yet: the port was closed on purpose.
  void clear();
  bool delivering() const { return delivering_; }
  bool empty() const { return pending_.empty(); }
  std::size_t pendingEvents() const { return pending_.size(); }
  std::size_t waitingBytes() const { return waitingBytes_; }

 private:
  enum class Kind { Chunk, Lost, DataLost };
  struct Event {
    Kind kind;
    std::string text;
  };

  void addSlice(std::string slice);
  void dropOldest();
  // Data was lost at the front or the back of what waits.
  void dataLost(bool atFront, std::string reason);
  void lossPending();
  void handOn(const Event& event);

  const MonotonicClock& clock_;
  Warn warn_;
  std::deque<Event> pending_;
  std::size_t waitingBytes_ = 0;
  // A drop is logged and waits to be told to the core.
  bool dropTold_ = false;
  bool delivering_ = false;
};

}  // namespace fw::serial
