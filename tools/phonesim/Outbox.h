#pragma once
// What the phone still has to send, in order: a write waits until its time
// has come and until every write before it is out, as on one serial line.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fw::phonesim {

using Clock = std::chrono::steady_clock;

class Outbox {
 public:
  using Logger = std::function<void(std::string_view sent)>;

  explicit Outbox(Logger log) : log_(std::move(log)) {}

  void push(std::string bytes, Clock::time_point notBefore);
  // Writes to fd what is due and fits; false when the line is gone (a
  // socket the program closed), std::runtime_error on another write error.
  bool flush(int fd, Clock::time_point now);

  bool empty() const { return queue_.empty(); }
  // When the first write becomes due; none when empty.
  std::optional<Clock::time_point> nextDue() const;
  // When bytes last went out; none before the first write.
  std::optional<Clock::time_point> lastWrite() const { return lastWrite_; }

 private:
  struct Entry {
    std::string bytes;
    Clock::time_point notBefore;
  };
  std::deque<Entry> queue_;
  Logger log_;
  std::optional<Clock::time_point> lastWrite_;
};

}  // namespace fw::phonesim
