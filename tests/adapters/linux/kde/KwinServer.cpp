#include "KwinServer.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ChildProcess.h"

namespace fw::kde::test {

namespace {
constexpr int kStartMs = 20000;
constexpr char kSocketName[] = "wayland-kde";
}  // namespace

bool KwinServer::start() {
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
  // setsid: its own process group, so that the bus and KWin end together.
  pid_ = fw::test::spawn({"setsid", "env", "-u", "WAYLAND_DISPLAY", "-u", "DISPLAY", "XDG_RUNTIME_DIR=" + runtime,
                          "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1", "dbus-run-session",
                          "--", bin + "/kwin_wayland", "--virtual", "--no-lockscreen", "--no-global-shortcuts",
                          "--no-kactivities", "--width", "1280", "--height", "720", "--socket", kSocketName},
                         fw::test::Streams{});
  if (pid_ < 0) return error_ = "kwin_wayland did not start", false;
  if (!waitForSocket()) return false;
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
