#include "PortalServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "ChildProcess.h"
#include "EventLoop.h"

namespace fw::test {

namespace {

constexpr int kStartMs = 15000;
const std::string kDesktop = "fwmock";
const std::string kBackendName = "org.freedesktop.impl.portal.desktop.fwmock";
const std::string kPortalName = "org.freedesktop.portal.Desktop";
const std::string kControlName = "org.fernwink.PortalMock";

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return bool(out);
}

}  // namespace

bool PortalServer::start(Kind kind, unsigned deviceTypes) {
  char folder[] = "/tmp/fernwink-portal-XXXXXX";
  if (!mkdtemp(folder)) return error_ = "no temporary folder", false;
  folder_ = folder;
  if (mkdir((folder_ + "/run").c_str(), 0700) != 0 || mkdir((folder_ + "/portals").c_str(), 0700) != 0)
    return error_ = "cannot make the folders in " + folder_, false;
  if (!writeFile(folder_ + "/portals/" + kDesktop + ".portal",
                 "[portal]\nDBusName=" + kBackendName +
                     "\nInterfaces=org.freedesktop.impl.portal.RemoteDesktop;\nUseIn=" + kDesktop + "\n"))
    return error_ = "cannot write the .portal file", false;
  if (!startBus()) return false;
  if (kind == Kind::BusOnly) {
    setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    return true;
  }
  const std::string mode = kind == Kind::NewerFrontend ? "frontend" : "backend";
  mock_ = startChild({"/usr/bin/python3", PORTAL_MOCK_SCRIPT, mode, folder_ + "/calls", std::to_string(deviceTypes)}, "mock.log");
  if (!waitForName(kControlName, mock_, "portal_mock.py")) return false;
  if (kind == Kind::RealFrontend) {
    frontend_ = startChild({"/usr/libexec/xdg-desktop-portal", "--verbose"}, "portal.log");
    if (!waitForName(kPortalName, frontend_, "xdg-desktop-portal")) return false;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
  return true;
}

// A bus that starts nothing on demand: the machine's own portal, document
// portal and permission store never come up on it, and a portal that has
// gone stays gone.
bool PortalServer::startBus() {
  const std::string socket = folder_ + "/bus";
  bus_ = "unix:path=" + socket;
  if (!writeFile(folder_ + "/bus.conf",
                 "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>" + bus_ + "</listen>"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n"))
    return error_ = "cannot write the bus's configuration", false;
  daemon_ = startChild({"dbus-daemon", "--config-file=" + folder_ + "/bus.conf", "--nofork"}, "dbus.log");
  if (daemon_ < 0) return error_ = "dbus-daemon did not start (is it installed?)", false;
  const bool up = pollUntil([&] { return access(socket.c_str(), F_OK) == 0 || waitFor(daemon_, 0) != -2; },
                            kStartMs);
  if (!up || access(socket.c_str(), F_OK) != 0) return error_ = "dbus-daemon made no socket", false;
  return true;
}

pid_t PortalServer::startChild(const std::vector<std::string>& argv, const std::string& logName) {
  std::vector<std::string> all{"env",
                               "DBUS_SESSION_BUS_ADDRESS=" + bus_,
                               "XDG_RUNTIME_DIR=" + folder_ + "/run",
                               "XDG_DESKTOP_PORTAL_DIR=" + folder_ + "/portals",
                               "XDG_CURRENT_DESKTOP=" + kDesktop,
                               "GIO_USE_VFS=local"};
  all.insert(all.end(), argv.begin(), argv.end());
  const int log = ::open((folder_ + "/" + logName).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const pid_t pid = spawn(all, Streams{-1, log, log});
  if (log >= 0) close(log);
  return pid;
}

bool PortalServer::waitForName(const std::string& name, pid_t process, const std::string& what) {
  if (process < 0) return error_ = what + " did not start", false;
  const bool up = pollUntil([&] { return hasOwner(name) || waitFor(process, 0) != -2; }, kStartMs);
  if (up && hasOwner(name)) return true;
  return error_ = what + " took no " + name + " (see " + folder_ + ")", false;
}

bool PortalServer::hasOwner(const std::string& name) const {
  const QString connection = QStringLiteral("fernwink-portal-probe");
  bool found = false;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(bus_), connection);
    if (bus.isConnected() && bus.interface())
      found = bus.interface()->isServiceRegistered(QString::fromStdString(name)).value();
  }
  QDBusConnection::disconnectFromBus(connection);
  return found;
}

std::vector<std::string> PortalServer::calls() const {
  std::vector<std::string> lines;
  std::ifstream in(folder_ + "/calls");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> PortalServer::callsOf(const std::string& method) const {
  std::vector<std::string> found;
  for (const auto& line : calls())
    if (line.rfind(method, 0) == 0) found.push_back(line);
  return found;
}

bool PortalServer::waitForCalls(std::size_t count, int timeoutMs) const {
  return pollUntil([&] { return calls().size() >= count; }, timeoutMs);
}

bool PortalServer::control(const char* method, const std::vector<unsigned>& arguments) {
  const QString connection = QStringLiteral("fernwink-portal-control");
  bool done = false;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(bus_), connection);
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromStdString(kControlName),
                                                       QStringLiteral("/org/fernwink/PortalMock"),
                                                       QString::fromStdString(kControlName), QString::fromLatin1(method));
    for (const unsigned a : arguments) call << a;
    done = bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
  }
  QDBusConnection::disconnectFromBus(connection);
  return done;
}

bool PortalServer::setStartResponse(unsigned response) { return control("SetStartResponse", {response}); }
bool PortalServer::closeSessions() { return control("CloseSessions", {}); }

void PortalServer::stopPortal() {
  pid_t& portal = frontend_ > 0 ? frontend_ : mock_;
  if (portal > 0) stop(portal);
  portal = -1;
}

PortalServer::~PortalServer() {
  for (pid_t* child : {&frontend_, &mock_, &daemon_})
    if (*child > 0) stop(*child);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
}

}  // namespace fw::test
