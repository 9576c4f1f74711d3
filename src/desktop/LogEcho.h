#pragma once
// The log lines on standard error. A line made while a phone key is being
// handled waits until that event is done, so the key goes out before the
// line is converted and written; lines keep their order, and whatever
// still waits is written when the echo ends.
#include <QObject>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace fw::desktop {

class LogEcho {
 public:
  explicit LogEcho(std::FILE* out);
  ~LogEcho();
  LogEcho(const LogEcho&) = delete;
  LogEcho& operator=(const LogEcho&) = delete;

  // Queues one log entry, written at the next turn of the event loop.
  void add(std::string_view message);
  // Writes every waiting entry now, each on lines of its own.
  void flush();

 private:
  std::FILE* out_;
  std::vector<std::string> waiting_;
  // Owns the queued write, so that none runs after the echo is gone.
  QObject context_;
};

}  // namespace fw::desktop
