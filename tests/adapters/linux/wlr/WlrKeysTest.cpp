#include <linux/input-event-codes.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

#include "CompositorKeysSuite.h"
#include "OneLanguage.h"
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

// The keymap the compositor is handed cannot be written to its file (the
// process may write no file that large): German, the system's words quoted.
TEST_F(WlrFixture, AKeymapThatCannotBeWrittenIsToldInGermanWithTheSystemsWords) {
  keys.reset();
  report.lines.clear();
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 100;
  // Past the limit a write fails with EFBIG, once the signal is ignored.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  keys = makeWlrKeys(connection, report);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  signal(SIGXFSZ, oldHandler);
  down(0x41);
  up(0x41);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0], "unavailable Tastatur: die Tastaturbelegung l\xE4sst sich nicht ablegen (Systemmeldung: \"" +
                                 std::string(std::strerror(EFBIG)) + "\")");
  EXPECT_EQ(one_language::englishWordsIn(report.lines[0]), std::vector<std::string>{});
}

}  // namespace
}  // namespace fw::wlr::test
