// Where the windows go, for each kind of session: the user's
// QT_QPA_PLATFORM first, then XWayland under a compositor where it answers,
// natively on Wayland where it does not, and X11 without Wayland.
#include "WindowPlatform.h"

#include <gtest/gtest.h>

namespace fw::desktop {
namespace {

using Kind = WindowPlatform::Kind;

// One session and what is expected of it. The environment holds QT_QPA_PLATFORM, DISPLAY and the
// Wayland display, in this order; an empty text stands for one not set. The last field need only
// occur somewhere in the description.
struct Case {
  const char* name;
  WindowEnvironment env;
  bool xAnswers;
  Kind kind;
  const char* qtPlatform;
  bool bypass;
  const char* saying;
};

// The same DISPLAY=:1 under wayland-0 gives xcb when the X server answers and wayland when it does
// not. For a user's own platform the expected qtPlatform is empty, yet xcb under a compositor
// still has the overlays bypass the window manager.
const Case kCases[] = {
    {"x11", {"", ":0", ""}, true, Kind::X11, "", false, "X11 auf DISPLAY=:0"},
    {"xwayland", {"", ":1", "wayland-0"}, true, Kind::XWayland, "xcb", true,
     "XWayland auf DISPLAY=:1 unter dem Wayland-Compositor wayland-0"},
    {"xwayland silent", {"", ":1", "wayland-0"}, false, Kind::Wayland, "wayland", false,
     "XWayland auf DISPLAY=:1 antwortet nicht"},
    {"no xwayland", {"", "", "wayland-0"}, true, Kind::Wayland, "wayland", false,
     "kein XWayland, DISPLAY ist nicht gesetzt"},
    {"user wayland", {"wayland", ":1", "wayland-0"}, true, Kind::User, "", false,
     "QT_QPA_PLATFORM=wayland, vom Benutzer gesetzt"},
    {"user xcb on wayland", {"xcb", ":1", "wayland-0"}, true, Kind::User, "", true, "vom Benutzer"},
    {"user xcb on x11", {"xcb", ":0", ""}, true, Kind::User, "", false, "vom Benutzer"},
    {"user offscreen", {"offscreen", "", "wayland-0"}, false, Kind::User, "", false, "QT_QPA_PLATFORM=offscreen"},
};

TEST(WindowPlatformTest, EachSessionGetsItsPlatform) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const WindowPlatform choice = chooseWindowPlatform(c.env, [&c] { return c.xAnswers; });
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.qtPlatform, c.qtPlatform);
    EXPECT_EQ(choice.overlaysBypassWindowManager, c.bypass);
    EXPECT_NE(choice.description.find(c.saying), std::string::npos) << choice.description;
  }
}

TEST(WindowPlatformTest, TheXServerIsAskedOnlyUnderACompositorWithXWayland) {
  int asked = 0;
  // The comma counts the call first and then answers true.
  const auto ask = [&asked] { return ++asked, true; };
  chooseWindowPlatform({"", ":0", ""}, ask);
  chooseWindowPlatform({"", "", "wayland-0"}, ask);
  chooseWindowPlatform({"xcb", ":1", "wayland-0"}, ask);
  // None of the three needs an answer: the first has no compositor, the second no DISPLAY, and in
  // the third the user has chosen.
  EXPECT_EQ(asked, 0);
  chooseWindowPlatform({"", ":1", "wayland-0"}, ask);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace fw::desktop
