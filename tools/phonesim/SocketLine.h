#pragma once
// The phone listening on a Unix socket, for a program that reaches it
// through a socket handed on by BlueZ (the fake BlueZ of the tests and the
// demo connects here): one connection at a time; when it ends, the phone
// waits for the next, as a phone that went out of reach comes back.
#include <string>

#include "PhoneLine.h"

namespace fw::phonesim {

class StopSignals;

class SocketLine : public PhoneLine {
 public:
  // Listens at `path` (a stale socket there is replaced); throws
  // std::runtime_error naming the failing call.
  explicit SocketLine(std::string path);
  ~SocketLine() override;
  SocketLine(const SocketLine&) = delete;
  SocketLine& operator=(const SocketLine&) = delete;

  // Waits for the next connection; false when a stop signal came first.
  bool accept(StopSignals& signals);
  // The connection ended: closed on this side too.
  void hangUp();

  int fd() const override { return connection_; }
  std::size_t unread() const override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int listener_ = -1;
  int connection_ = -1;
};

}  // namespace fw::phonesim
