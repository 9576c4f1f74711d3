#pragma once
// A private mutter for one test: headless, with one 1280x720 virtual
// monitor and no real input devices, on a session bus of its own
// (dbus-run-session) and in a runtime folder of its own. While it runs,
// WAYLAND_DISPLAY names its socket's path and DBUS_SESSION_BUS_ADDRESS
// its bus, for the adapters and for the observer.
#include <sys/types.h>

#include <string>

namespace fw::test {

class MutterServer {
 public:
  MutterServer() = default;
  ~MutterServer();
  MutterServer(const MutterServer&) = delete;
  MutterServer& operator=(const MutterServer&) = delete;

  // False with error() when mutter would not start: the test then fails.
  // With `xwayland`, mutter runs XWayland too, on display() with
  // xauthority(), and a PipeWire with its session manager runs beside it
  // for mutter's screen casts.
  bool start(bool xwayland = false);
  // Ends the compositor and its bus, as a crash or a logout would.
  void stop();
  const std::string& error() const { return error_; }
  const std::string& socket() const { return socket_; }
  const std::string& busAddress() const { return bus_; }
  const std::string& display() const { return display_; }
  const std::string& xauthority() const { return xauthority_; }
  // XDG_RUNTIME_DIR of mutter and its PipeWire.
  std::string runtimeFolder() const { return folder_ + "/run"; }

 private:
  bool waitUntilServing();
  bool remoteDesktopOnBus() const;
  bool readSession();

  std::string folder_;
  std::string socket_;
  std::string bus_;
  std::string display_;
  std::string xauthority_;
  std::string error_;
  bool xwayland_ = false;
  pid_t pid_ = -1;     // dbus-run-session
  pid_t mutter_ = -1;  // its child
};

}  // namespace fw::test
