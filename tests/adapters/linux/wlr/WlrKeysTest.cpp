#include <linux/input-event-codes.h>
#include <stdlib.h>

#include "CompositorKeysSuite.h"
#include "WlrFixture.h"
#include "linux/wlr/WlrKeys.h"

namespace fw::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Wlr, CompositorKeys, fw::wlr::test::WlrFixture);
}  // namespace fw::test

namespace fw::wlr::test {
namespace {

TEST(WlrKeysWithoutCompositorTest, TellsWhyOnceAtFirstUse) {
  struct Case {
    const char* display;
    std::string reason;
  };
  const Case cases[] = {
      {nullptr, "keine Wayland-Sitzung (WAYLAND_DISPLAY ist nicht gesetzt)"},
      {"/nonexistent/wayland-9",
       "keine Verbindung zum Wayland-Compositor /nonexistent/wayland-9 (Systemmeldung: \"No such file or directory\")"},
  };
  for (const auto& c : cases) {
    if (c.display)
      setenv("WAYLAND_DISPLAY", c.display, 1);
    else
      unsetenv("WAYLAND_DISPLAY");
    fw::test::ReportLog report;
    auto connection = WaylandConnection::open(report);
    auto keys = makeWlrKeys(connection, report);
    keys->keybd_event(0x41, 0, 0);
    keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
    EXPECT_EQ(report.lines, (Events{"unavailable Tastatur: " + c.reason}));
  }
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace fw::wlr::test
