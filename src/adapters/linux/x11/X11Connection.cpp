#include "linux/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <string_view>

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::x11 {

namespace {

// Xlib's error handler is one per process; the reporter of the open
// connection receives what it catches.
ServiceReporter* errorReporter = nullptr;
XErrorHandler previousHandler = nullptr;

int reportError(Display* display, XErrorEvent* error) {
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  if (errorReporter) {
    errorReporter->failed("X-Server", withSystemMessage("Anfrage " + std::to_string(error->request_code) + "." +
                                                            std::to_string(error->minor_code) + " abgelehnt",
                                                        text));
  }
  return 0;
}

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string reasonForNoDisplay(const std::string& name) {
  if (!name.empty()) return "keine Verbindung zum X-Server " + name;
  if (!envOrEmpty("WAYLAND_DISPLAY").empty()) return "Wayland-Sitzung ohne XWayland (DISPLAY ist nicht gesetzt)";
  return "kein X-Server (DISPLAY ist nicht gesetzt)";
}

}  // namespace

std::shared_ptr<X11Connection> X11Connection::open(ServiceReporter& reporter) {
  const std::string name = envOrEmpty("DISPLAY");
  Display* display = name.empty() ? nullptr : XOpenDisplay(name.c_str());
  auto connection = std::shared_ptr<X11Connection>(
      new X11Connection(display, name, display ? "" : reasonForNoDisplay(name)));
  if (display && !errorReporter) {
    errorReporter = &reporter;
    previousHandler = XSetErrorHandler(reportError);
    connection->ownsErrorHandler_ = true;
  }
  return connection;
}

X11Connection::X11Connection(Display* display, std::string name, std::string whyMissing)
    : display_(display), name_(std::move(name)), whyMissing_(std::move(whyMissing)) {}

std::string X11Connection::displayKey() const {
  const auto colon = name_.rfind(':');
  if (colon == std::string::npos) return name_;
  std::string host = name_.substr(0, colon);
  if (host == "unix") host.clear();
  const std::string number = name_.substr(colon + 1);
  return host + ":" + number.substr(0, number.find('.'));
}

std::string X11Connection::whyNoXTest() const {
  if (!display_) return whyMissing_;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
    return "der X-Server " + name_ + " hat kein XTEST";
  return "";
}

X11Connection::~X11Connection() {
  if (!display_) return;
  XSync(display_, False);
  XCloseDisplay(display_);
  if (!ownsErrorHandler_) return;
  XSetErrorHandler(previousHandler);
  errorReporter = nullptr;
  previousHandler = nullptr;
}

}  // namespace fw::x11
