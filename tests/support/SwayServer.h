#pragma once
// A private sway for one test: headless, with one 1280x720 output and no
// real input devices, run as user nobody (sway will not run as root) in a
// runtime folder of its own. Root's clients reach its socket by its path:
// while it runs, WAYLAND_DISPLAY names that path.
#include <sys/types.h>

#include <string>

namespace fw::test {

class SwayServer {
 public:
  SwayServer() = default;
  ~SwayServer();
  SwayServer(const SwayServer&) = delete;
  SwayServer& operator=(const SwayServer&) = delete;

  // False with error() when sway would not start: the test then fails.
  // With `xwayland`, XWayland runs from the start, open to root's clients
  // (sway's user is nobody), on display().
  bool start(bool xwayland = false);
  // Ends the compositor, as a crash or a logout would.
  void stop();
  const std::string& error() const { return error_; }
  // The socket's absolute path.
  const std::string& socket() const { return socket_; }
  const std::string& display() const { return display_; }

 private:
  bool waitForSocket();
  bool waitForDisplay();

  std::string folder_;
  std::string socket_;
  std::string display_;
  std::string error_;
  pid_t pid_ = -1;
};

}  // namespace fw::test
