#include "WindowPlatform.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace fw::desktop {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool xServerAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool namesXcb(std::string_view platform) { return platform.substr(0, 3) == "xcb"; }

WindowPlatform nativeWayland(const WindowEnvironment& env, std::string why) {
  return {WindowPlatform::Kind::Wayland, "wayland", false,
          "Wayland auf " + env.wayland + " (" + why +
              "): Lage und Vordergrund der Fenster bestimmt der Compositor"};
}

}  // namespace

WindowPlatform chooseWindowPlatform(const WindowEnvironment& env, const std::function<bool()>& xAnswers) {
  const bool onWayland = !env.wayland.empty();
  if (!env.qtPlatform.empty())
    return {WindowPlatform::Kind::User, "", onWayland && namesXcb(env.qtPlatform),
            "QT_QPA_PLATFORM=" + env.qtPlatform + ", vom Benutzer gesetzt"};
  if (!onWayland) return {WindowPlatform::Kind::X11, "", false, "X11 auf DISPLAY=" + env.display};
  if (env.display.empty()) return nativeWayland(env, "kein XWayland, DISPLAY ist nicht gesetzt");
  if (!xAnswers()) return nativeWayland(env, "XWayland auf DISPLAY=" + env.display + " antwortet nicht");
  return {WindowPlatform::Kind::XWayland, "xcb", true,
          "XWayland auf DISPLAY=" + env.display + " unter dem Wayland-Compositor " + env.wayland +
              ": das Programm setzt seine Fenster selbst, Popup und Uhr bleiben vorn"};
}

WindowPlatform applyWindowPlatform() {
  const WindowEnvironment env{variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
  WindowPlatform choice = chooseWindowPlatform(env, xServerAnswers);
  if (!choice.qtPlatform.empty()) setenv("QT_QPA_PLATFORM", choice.qtPlatform.c_str(), 1);
  return choice;
}

void forgetWindowPlatform(const WindowPlatform& choice) {
  if (!choice.qtPlatform.empty()) unsetenv("QT_QPA_PLATFORM");
}

}  // namespace fw::desktop
