#include "SwayServer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "ChildProcess.h"

namespace fw::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kStartMs = 10000;

// "wayland-N", not its lock file.
std::string socketIn(const std::string& folder) {
  std::string found;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) found = folder + "/" + name;
    }
    closedir(dir);
  }
  return found;
}

}  // namespace

bool SwayServer::start(bool xwayland) {
  char folder[] = "/tmp/fernwink-sway-XXXXXX";
  if (!mkdtemp(folder)) return error_ = "no temporary folder", false;
  folder_ = folder;
  const std::string runtime = folder_ + "/run", config = folder_ + "/config";
  {
    std::ofstream out(config);
    out << "output HEADLESS-1 resolution 1280x720\n";
    // The display is told once root may use it. No title bars or borders,
    // whose colours change with the focus: a shot shows the clients alone.
    if (xwayland)
      out << "xwayland force\ndefault_border none\ndefault_floating_border none\n"
          << "exec sh -c 'xhost +si:localuser:root > /dev/null && echo \"$DISPLAY\" > " << runtime
          << "/display.new && mv " << runtime << "/display.new " << runtime << "/display'\n";
  }
  if (mkdir(runtime.c_str(), 0700) != 0 || chown(runtime.c_str(), kNobody, kNobody) != 0 ||
      chmod(folder_.c_str(), 0755) != 0 || chmod(config.c_str(), 0644) != 0)
    return error_ = "cannot prepare " + runtime + " for user nobody", false;
  pid_ = spawn({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env", "-i",
                "PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime, "WLR_BACKENDS=headless",
                "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "sway", "-c", config},
               Streams{});
  if (pid_ < 0) return error_ = "sway did not start (is it installed?)", false;
  if (!waitForSocket() || (xwayland && !waitForDisplay())) return false;
  setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
  return true;
}

bool SwayServer::waitForDisplay() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(folder_ + "/run/display");
    if (std::getline(in, display_) && !display_.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return error_ = "sway's XWayland told no display in " + std::to_string(kStartMs) + " ms (is xhost installed?)",
         false;
}

bool SwayServer::waitForSocket() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  while (std::chrono::steady_clock::now() < until) {
    if (waitFor(pid_, 0) != -2) return error_ = "sway ended at start", pid_ = -1, false;
    socket_ = socketIn(folder_ + "/run");
    if (!socket_.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return error_ = "sway made no socket in " + std::to_string(kStartMs) + " ms", false;
}

void SwayServer::stop() {
  if (pid_ > 0) test::stop(pid_);
  pid_ = -1;
}

SwayServer::~SwayServer() {
  stop();
  unsetenv("WAYLAND_DISPLAY");
  if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
}

}  // namespace fw::test
