#pragma once
// A RemoteDesktop portal for one test, on a D-Bus daemon of its own in a
// folder of its own: either the real frontend (xdg-desktop-portal) handing
// its work to the recording mock backend of portal_mock.py, found through
// XDG_DESKTOP_PORTAL_DIR and XDG_CURRENT_DESKTOP; or portal_mock.py in the
// frontend's place as a newer portal (version 2, restore tokens). While it
// runs, DBUS_SESSION_BUS_ADDRESS names its bus.
#include <sys/types.h>

#include <string>
#include <vector>

namespace fw::test {

class PortalServer {
 public:
  // BusOnly: the bus, and no portal on it.
  enum class Kind { RealFrontend, NewerFrontend, BusOnly };

  PortalServer() = default;
  ~PortalServer();
  PortalServer(const PortalServer&) = delete;
  PortalServer& operator=(const PortalServer&) = delete;

  // False with error() when something would not start: the test then fails.
  // `deviceTypes`: what the portal offers (AvailableDeviceTypes: 1
  // keyboard, 2 pointer, 4 touch screen).
  bool start(Kind kind = Kind::RealFrontend, unsigned deviceTypes = 3);
  const std::string& error() const { return error_; }
  const std::string& folder() const { return folder_; }
  const std::string& busAddress() const { return bus_; }

  // Every call the mock got, one line each ("NotifyKeyboardKeycode 30 1").
  std::vector<std::string> calls() const;
  // The calls whose method's name starts with `method` ("Notify").
  std::vector<std::string> callsOf(const std::string& method) const;
  // Waits until `count` calls have come.
  bool waitForCalls(std::size_t count, int timeoutMs = 5000) const;
  // How the mock answers Start from now on: 0 granted, 1 cancelled, 2 refused.
  bool setStartResponse(unsigned response);
  // The portal ends every session, as at a logout or a revoked grant.
  bool closeSessions();
  // Ends the portal process itself (the frontend), as a crash would.
  void stopPortal();

 private:
  bool startBus();
  bool waitForName(const std::string& name, pid_t process, const std::string& what);
  bool hasOwner(const std::string& name) const;
  bool control(const char* method, const std::vector<unsigned>& arguments);
  pid_t startChild(const std::vector<std::string>& argv, const std::string& logName);

  std::string folder_;
  std::string bus_;
  std::string error_;
  pid_t daemon_ = -1;
  pid_t mock_ = -1;
  pid_t frontend_ = -1;
};

}  // namespace fw::test
