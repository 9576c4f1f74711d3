#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "ChildProcess.h"

namespace fw::x11::test {

namespace {

std::string randomCookie() {
  std::random_device random;
  std::string hex;
  for (int i = 0; i < 16; ++i) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02x", random() & 0xFF);
    hex += byte;
  }
  return hex;
}

bool displayTaken(int number) {
  const auto n = std::to_string(number);
  return std::filesystem::exists("/tmp/.X" + n + "-lock") ||
         std::filesystem::exists("/tmp/.X11-unix/X" + n);
}

}  // namespace

bool XvfbServer::start() {
  char folder[] = "/tmp/fernwink-xvfb-XXXXXX";
  if (!mkdtemp(folder)) return error_ = "no temporary folder", false;
  folder_ = folder;
  setenv("XAUTHORITY", (folder_ + "/auth").c_str(), 1);
  const int first = 100 + static_cast<int>(getpid() % 800);
  for (int number = first; number < first + 40; ++number) {
    if (!displayTaken(number) && tryDisplay(number)) return true;
  }
  if (error_.empty()) error_ = "no free display number";
  return false;
}

bool XvfbServer::tryDisplay(int number) {
  const std::string name = ":" + std::to_string(number);
  const std::string auth = folder_ + "/auth";
  if (waitFor(spawn({"xauth", "-f", auth, "add", name, ".", randomCookie()})) != 0)
    return error_ = "xauth failed", false;
  pid_ = spawn({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-auth", auth});
  if (pid_ < 0) return error_ = "Xvfb cannot be started", false;
  name_ = name;
  if (waitUntilAccepting()) {
    setenv("DISPLAY", name_.c_str(), 1);
    return true;
  }
  stop(pid_);
  pid_ = -1;
  error_ = "Xvfb " + name + " accepted no connection";
  return false;
}

// Until the server answers, or it gave up (another one took the number).
bool XvfbServer::waitUntilAccepting() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    client_ = XOpenDisplay(name_.c_str());
    if (client_) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

XvfbServer::~XvfbServer() {
  if (client_) XCloseDisplay(client_);
  stop(pid_);
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
  unsetenv("DISPLAY");
}

}  // namespace fw::x11::test
