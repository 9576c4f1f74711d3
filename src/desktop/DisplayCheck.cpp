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
    return "fernwink: braucht einen grafischen Desktop (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).\n"
           "Starten Sie es aus einer Desktop-Sitzung, für einen Test unter Xvfb.\n";
  if (usesX11() && !xServerAnswers())
    return "fernwink: keine Verbindung zum X-Server von DISPLAY=" + display +
           " (er läuft nicht, oder dieser Benutzer darf sich nicht mit ihm verbinden).\n"
           "Starten Sie es aus einer Desktop-Sitzung, für einen Test unter Xvfb.\n";
  return {};
}

}  // namespace fw::desktop
