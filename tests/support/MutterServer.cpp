#include "MutterServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "ChildProcess.h"

namespace fw::test {

namespace {

constexpr int kStartMs = 20000;
const std::string kDisplay = "fernwink-mutter";

std::string firstLineOf(const std::string& path) {
  std::string line;
  std::ifstream in(path);
  std::getline(in, line);
  return line;
}

// The end of a log, for the message of a failed start.
std::string lastLinesOf(const std::string& path) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace

bool MutterServer::start(bool xwayland) {
  xwayland_ = xwayland;
  char folder[] = "/tmp/fernwink-mutter-XXXXXX";
  if (!mkdtemp(folder)) return error_ = "no temporary folder", false;
  folder_ = folder;
  const std::string runtime = folder_ + "/run";
  if (mkdir(runtime.c_str(), 0700) != 0) return error_ = "cannot make " + runtime, false;
  // The shell inside the bus session tells the bus's address and its own
  // process, which becomes mutter's. With XWayland, PipeWire and its session
  // manager start first (their processes written down to be ended), and
  // the command mutter runs once XWayland is up tells the session's
  // environment, then stays: mutter ends when its command ends.
  std::string script = "echo \"$DBUS_SESSION_BUS_ADDRESS\" > '" + folder_ + "/bus.new' && mv '" + folder_ +
                       "/bus.new' '" + folder_ + "/bus'; echo $$ > '" + folder_ + "/pid'; ";
  if (xwayland)
    script += "pipewire > '" + folder_ + "/pipewire.log' 2>&1 & echo $! > '" + folder_ +
              "/helpers'; while [ ! -S \"$XDG_RUNTIME_DIR/pipewire-0\" ]; do sleep 0.05; done; wireplumber > '" + folder_ + "/wireplumber.log' 2>&1 & echo $! >> '" + folder_ +
              "/helpers'; exec mutter --headless --wayland --virtual-monitor 1280x720 --wayland-display=" + kDisplay +
              " -- sh -c 'env > \"$0.new\" && mv \"$0.new\" \"$0\"; echo $$ >> \"$1\"; exec sleep 86400' '" + folder_ +
              "/session' '" + folder_ + "/helpers'";
  else
    script += "exec mutter --headless --wayland --no-x11 --virtual-monitor 1280x720 --wayland-display=" + kDisplay;
  const int log = ::open((folder_ + "/mutter.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  pid_ = spawn({"env", "XDG_RUNTIME_DIR=" + runtime, FERNWINK_DBUS_SESSION, "sh", "-c", script},
               Streams{-1, log, log});
  if (log >= 0) close(log);
  if (pid_ < 0) return error_ = "the session bus did not start (is dbus-daemon installed?)", false;
  socket_ = runtime + "/" + kDisplay;
  if (!waitUntilServing()) return false;
  setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
  return true;
}

bool MutterServer::waitUntilServing() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  while (std::chrono::steady_clock::now() < until) {
    if (waitFor(pid_, 0) != -2)
      return error_ = "mutter ended at start; its log:\n" + lastLinesOf(folder_ + "/mutter.log"), pid_ = -1, false;
    if (bus_.empty()) bus_ = firstLineOf(folder_ + "/bus");
    if (mutter_ < 0) {
      const std::string pid = firstLineOf(folder_ + "/pid");
      if (!pid.empty()) mutter_ = std::atoi(pid.c_str());
    }
    if (!bus_.empty() && access(socket_.c_str(), F_OK) == 0 && (!xwayland_ || readSession()) &&
        remoteDesktopOnBus())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return error_ = "mutter served no remote desktop in " + std::to_string(kStartMs) + " ms", false;
}

bool MutterServer::readSession() {
  std::ifstream in(folder_ + "/session");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("DISPLAY=", 0) == 0) display_ = line.substr(8);
    if (line.rfind("XAUTHORITY=", 0) == 0) xauthority_ = line.substr(11);
  }
  return !display_.empty();
}

bool MutterServer::remoteDesktopOnBus() const {
  const QString name = QStringLiteral("fernwink-mutter-probe");
  bool found = false;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(bus_), name);
    if (bus.isConnected() && bus.interface())
      found = bus.interface()->isServiceRegistered(QStringLiteral("org.gnome.Mutter.RemoteDesktop")).value();
  }
  QDBusConnection::disconnectFromBus(name);
  return found;
}

void MutterServer::stop() {
  std::ifstream helpers(folder_ + "/helpers");
  for (pid_t helper = 0; helpers >> helper;)
    if (helper > 0) kill(helper, SIGTERM);
  if (mutter_ > 0) kill(mutter_, SIGTERM);
  mutter_ = -1;
  // dbus-run-session ends its bus once mutter is gone.
  if (pid_ > 0 && waitFor(pid_, 5000) == -2) test::stop(pid_);
  pid_ = -1;
}

MutterServer::~MutterServer() {
  stop();
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
}

}  // namespace fw::test
