#pragma once
// A private KWin for one test: kwin_wayland --virtual, 1280x720, inside a
// session bus of its own and a runtime folder of its own, with fake input
// open to every client (KWIN_WAYLAND_NO_PERMISSION_CHECKS). Debian's binary
// carries a file capability that an unprivileged sandbox refuses to exec,
// so a plain copy under the same name runs instead. While it runs,
// WAYLAND_DISPLAY names its socket's path.
#include <sys/types.h>

#include <string>

namespace fw::kde::test {

class KwinServer {
 public:
  KwinServer() = default;
  ~KwinServer();
  KwinServer(const KwinServer&) = delete;
  KwinServer& operator=(const KwinServer&) = delete;

  // False with error() when KWin would not start: the test then fails.
  // With `xwayland`, KWin runs XWayland too, on display() with
  // xauthority(). Its screenshots are open to every client of its bus.
  bool start(bool xwayland = false);
  // Before start: KWin's own permission checks, as a user's session has
  // them, under which fake input goes only to a program its menu entry
  // grants it.
  void checkPermissions() { checkPermissions_ = true; }
  // Ends the compositor, as a crash or a logout would.
  void stop();
  const std::string& error() const { return error_; }
  const std::string& socket() const { return socket_; }
  const std::string& display() const { return display_; }
  const std::string& xauthority() const { return xauthority_; }
  // KWin's session bus, where its screenshot service is.
  const std::string& busAddress() const { return bus_; }

 private:
  bool waitForSocket();
  bool waitForSession();

  bool checkPermissions_ = false;
  std::string folder_;
  std::string socket_;
  std::string display_;
  std::string xauthority_;
  std::string bus_;
  std::string error_;
  pid_t pid_ = -1;
};

}  // namespace fw::kde::test
