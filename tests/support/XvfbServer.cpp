#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "ChildProcess.h"

namespace fw::test {

namespace {

constexpr int kStartTimeoutMs = 30000;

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

// Xvfb writes its display number and a line end once it accepts clients.
std::string readDisplayNumber(int fd) {
  std::string number;
  pollfd poller{fd, POLLIN, 0};
  while (poll(&poller, 1, kStartTimeoutMs) > 0) {
    char c = 0;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

}  // namespace

bool XvfbServer::start(int width, int height) {
  char folder[] = "/tmp/fernwink-xvfb-XXXXXX";
  if (!mkdtemp(folder)) return error_ = "no temporary folder", false;
  folder_ = folder;
  authority_ = folder_ + "/auth";
  cookie_ = randomCookie();
  // The server loads every cookie of the file whatever display it names;
  // clients look theirs up by display, known only once the server runs.
  if (!addCookie(":0")) return false;
  if (!launch(std::to_string(width) + "x" + std::to_string(height) + "x24")) return false;
  if (!addCookie(display_)) return false;
  setenv("XAUTHORITY", authority_.c_str(), 1);
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

bool XvfbServer::addCookie(const std::string& display) {
  if (waitFor(spawn({"xauth", "-f", authority_, "add", display, ".", cookie_})) == 0) return true;
  error_ = "xauth failed (is the xauth package installed?)";
  return false;
}

bool XvfbServer::launch(const std::string& screen) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return error_ = "no pipe", false;
  std::vector<std::string> argv{"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-auth",
                                authority_};
  if (noReset_) argv.push_back("-noreset");
  pid_ = spawn(argv, fds[1]);
  close(fds[1]);
  const std::string number = pid_ > 0 ? readDisplayNumber(fds[0]) : "";
  close(fds[0]);
  if (number.empty()) return error_ = "Xvfb did not come up (is the xvfb package installed?)", false;
  display_ = ":" + number;
  return true;
}

XvfbServer::~XvfbServer() {
  stop(pid_);
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
  if (!display_.empty()) unsetenv("DISPLAY");
}

}  // namespace fw::test
