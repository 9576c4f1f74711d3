#pragma once
// A virtual X server of the test's own, on a display number it picks
// itself, ended with the test.
#include <string>
#include <sys/types.h>

namespace fw::test {

// The screen the shell tests run on.
constexpr int kScreenWidth = 1152;
constexpr int kScreenHeight = 864;

class XvfbServer {
 public:
  // Starts Xvfb with one screen of the given size; `display()` is empty and
  // `error()` says why when it could not be started.
  XvfbServer(int width, int height);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

}  // namespace fw::test
