#include "DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace fw::desktop {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Qt takes the X server unless told otherwise (QT_QPA_PLATFORM) or, with
// its Wayland plugin, in a Wayland session.
bool usesX11() {
  const std::string platform = variable("QT_QPA_PLATFORM");
  if (!platform.empty()) return std::string_view(platform).substr(0, 3) == "xcb";
  return variable("WAYLAND_DISPLAY").empty();
}

bool xServerAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

std::string displayProblem() {
  const std::string display = variable("DISPLAY");
  if (display.empty() && variable("WAYLAND_DISPLAY").empty())
    return "fernwink: needs a graphical desktop (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Start it from a desktop session, or under Xvfb for a test.\n";
  if (usesX11() && !xServerAnswers())
    return "fernwink: cannot connect to the X server of DISPLAY=" + display +
           " (it is not running, or this user may not connect to it).\n"
           "Start it from a desktop session, or under Xvfb for a test.\n";
  return {};
}

}  // namespace fw::desktop
