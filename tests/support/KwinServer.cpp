#include "KwinServer.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "ChildProcess.h"

namespace fw::kde::test {

namespace {
constexpr int kStartMs = 20000;
constexpr char kSocketName[] = "wayland-kde";
}  // namespace

bool KwinServer::start(bool xwayland) {
  char folder[] = "/tmp/fernwink-kwin-XXXXXX";
  if (!mkdtemp(folder)) return error_ = "no temporary folder", false;
  folder_ = folder;
  const std::string runtime = folder_ + "/run", bin = folder_ + "/bin";
  if (mkdir(runtime.c_str(), 0700) != 0 || mkdir(bin.c_str(), 0755) != 0)
    return error_ = "cannot prepare " + folder_, false;
  // cp drops the file capability, the copy keeps the name KWin looks for.
  if (fw::test::waitFor(fw::test::spawn({"cp", "/usr/bin/kwin_wayland", bin + "/kwin_wayland"}, fw::test::Streams{})) != 0)
    return error_ = "cannot copy /usr/bin/kwin_wayland (is kwin-wayland installed?)", false;
  socket_ = runtime + "/" + kSocketName;
  std::vector<std::string> argv{"setsid", "env", "-u", "WAYLAND_DISPLAY", "-u", "DISPLAY", "XDG_RUNTIME_DIR=" + runtime,
                                "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1", "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1",
                                FERNWINK_DBUS_SESSION, bin + "/kwin_wayland", "--virtual", "--no-lockscreen",
                                "--no-global-shortcuts", "--no-kactivities", "--width", "1280", "--height", "720",
                                "--socket", kSocketName};
  if (xwayland) {
    // The program KWin starts once XWayland is up writes down the session's
    // environment: the display, its cookie and the bus.
    const std::string tell = bin + "/tell-session";
    std::ofstream(tell) << "#!/bin/sh\nenv > " << folder_ << "/session.new && mv " << folder_ << "/session.new "
                        << folder_ << "/session\n";
    if (chmod(tell.c_str(), 0755) != 0) return error_ = "cannot make " + tell, false;
    argv.insert(argv.end(), {"--xwayland", tell});
  }
  if (checkPermissions_) std::erase(argv, std::string("KWIN_WAYLAND_NO_PERMISSION_CHECKS=1"));
  // setsid: its own process group, so that the bus and KWin end together.
  pid_ = fw::test::spawn(argv, fw::test::Streams{});
  if (pid_ < 0) return error_ = "kwin_wayland did not start", false;
  if (!waitForSocket() || (xwayland && !waitForSession())) return false;
  setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
  return true;
}

bool KwinServer::waitForSocket() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  struct stat info {};
  while (std::chrono::steady_clock::now() < until) {
    if (fw::test::waitFor(pid_, 0) != -2) return error_ = "kwin_wayland ended at start", pid_ = -1, false;
    if (stat(socket_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return error_ = "kwin_wayland made no socket in " + std::to_string(kStartMs) + " ms", false;
}

bool KwinServer::waitForSession() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(folder_ + "/session");
    for (std::string line; std::getline(in, line);) {
      const auto value = [&line](const std::string& name) { return line.substr(name.size() + 1); };
      if (line.rfind("DISPLAY=", 0) == 0) display_ = value("DISPLAY");
      if (line.rfind("XAUTHORITY=", 0) == 0) xauthority_ = value("XAUTHORITY");
      if (line.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0) bus_ = value("DBUS_SESSION_BUS_ADDRESS");
    }
    if (!display_.empty() && !bus_.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return error_ = "kwin_wayland started no XWayland in " + std::to_string(kStartMs) + " ms", false;
}

void KwinServer::stop() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  fw::test::waitFor(pid_);
  // The bus's runner ends first: KWin is gone once its group is empty.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  while (kill(-pid_, 0) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  pid_ = -1;
}

KwinServer::~KwinServer() {
  stop();
  unsetenv("WAYLAND_DISPLAY");
  if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
}

}  // namespace fw::kde::test
