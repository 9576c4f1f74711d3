#pragma once
// Where the program's own windows go, chosen before the toolkit starts.
// On a Wayland desktop with XWayland they go to XWayland: there the main
// window is centred by the program, and the popup and the clock stay above
// every window without taking the keyboard from the window the phone's keys
// are for. A native Wayland window can do none of that by itself (the
// compositor places it, and may give it the focus). Natively only where no
// XWayland answers. QT_QPA_PLATFORM, when the user has set it, wins.
#include <functional>
#include <string>

namespace fw::desktop {

struct WindowPlatform {
  enum class Kind { User, X11, XWayland, Wayland };
  Kind kind = Kind::X11;
  // The toolkit's platform to set; empty: leave QT_QPA_PLATFORM as it is.
  std::string qtPlatform;
  // Whether the popup and the clock bypass the window manager (on X under
  // a Wayland compositor).
  bool overlaysBypassWindowManager = false;
  // For the log: which, and why.
  std::string description;
};

struct WindowEnvironment {
  std::string qtPlatform;  // QT_QPA_PLATFORM
  std::string display;     // DISPLAY
  std::string wayland;     // WAYLAND_DISPLAY
};

// The choice for an environment; `xAnswers` is asked only when it matters.
WindowPlatform chooseWindowPlatform(const WindowEnvironment& env, const std::function<bool()>& xAnswers);

// The process's own environment and X server; sets QT_QPA_PLATFORM for the
// choice, until the toolkit has started.
WindowPlatform applyWindowPlatform();
// Takes the QT_QPA_PLATFORM set for the choice away again, so that the
// programs Fernwink starts choose their own.
void forgetWindowPlatform(const WindowPlatform& choice);

}  // namespace fw::desktop
