#pragma once
// A private X server for one test: Xvfb on a free display number with its
// own authority file. DISPLAY and XAUTHORITY point at it while it runs.
#include <sys/types.h>

#include <string>

typedef struct _XDisplay Display;

namespace fw::x11::test {

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // False with error() when no server would start.
  bool start();
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }
  // The test's own connection, for reading the server's state back.
  Display* client() const { return client_; }

 private:
  bool tryDisplay(int number);
  bool waitUntilAccepting();

  std::string folder_;
  std::string name_;
  std::string error_;
  pid_t pid_ = -1;
  Display* client_ = nullptr;
};

}  // namespace fw::x11::test
