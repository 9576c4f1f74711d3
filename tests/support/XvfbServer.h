#pragma once
// A private X server for one test: Xvfb on a display number it picks
// itself (-displayfd), with an authority file of its own that only the
// test's clients hold. While it runs, DISPLAY and XAUTHORITY name it.
#include <sys/types.h>

#include <string>

namespace fw::test {

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // A bare Xvfb resets when its last client goes, and a reset lets go of
  // every key: a test of what outlives a client asks for a server that
  // stays as it is, as a desktop's does (-noreset). Before start().
  void keepStateWhenIdle() { noReset_ = true; }
  // False with error() when no server would start: the test then fails.
  bool start(int width = 1024, int height = 768);
  const std::string& error() const { return error_; }
  // ":N"
  const std::string& display() const { return display_; }
  const std::string& authority() const { return authority_; }

 private:
  bool addCookie(const std::string& display);
  bool launch(const std::string& screen);

  std::string folder_;
  std::string authority_;
  std::string cookie_;
  std::string display_;
  std::string error_;
  pid_t pid_ = -1;
  bool noReset_ = false;
};

}  // namespace fw::test
