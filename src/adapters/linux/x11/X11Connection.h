#pragma once
// The program's one connection to the X server, shared by the services that
// need it and closed when the last of them is gone. Opening it never fails
// loudly: without a server, display() is null and whyMissing() says why,
// for each service to tell in its own name.
#include <memory>
#include <string>

typedef struct _XDisplay Display;

namespace fw {
class ServiceReporter;
}

namespace fw::x11 {

class X11Connection {
 public:
  // Opens $DISPLAY. X protocol errors on it become log lines through
  // `reporter` instead of ending the program, Xlib's default.
  static std::shared_ptr<X11Connection> open(ServiceReporter& reporter);
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  Display* display() const { return display_; }
  const std::string& name() const { return name_; }
  // The display in one spelling of its name, for what is kept per display:
  // ":0" for ":0", ":0.1" and "unix:0" alike.
  std::string displayKey() const;
  const std::string& whyMissing() const { return whyMissing_; }
  // Why keys and pointer cannot be injected here; empty when they can.
  std::string whyNoXTest() const;

 private:
  X11Connection(Display* display, std::string name, std::string whyMissing);

  Display* display_;
  std::string name_;
  std::string whyMissing_;
  bool ownsErrorHandler_ = false;
};

}  // namespace fw::x11
