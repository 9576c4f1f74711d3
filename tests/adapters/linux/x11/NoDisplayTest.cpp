#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ReportLog.h"
#include "XvfbServer.h"
#include "linux/x11/DpmsMonitor.h"
#include "linux/x11/X11Connection.h"
#include "linux/x11/XTestKeys.h"
#include "linux/x11/XTestPointer.h"

namespace fw::x11::test {
namespace {

using Lines = std::vector<std::string>;

// Every service used twice where no X server can be had: each is told
// missing once, and nothing breaks.
Lines useEverything() {
  fw::test::ReportLog report;
  auto connection = X11Connection::open(report);
  EXPECT_EQ(connection->display(), nullptr);
  auto keys = makeXTestKeys(connection, report);
  auto pointer = makeXTestPointer(connection, report);
  auto monitor = makeDpmsMonitor(connection, report);
  for (int i = 0; i < 2; ++i) {
    keys->keybd_event(0x41, 0x1E, 0);
    pointer->setPosition(10, 10);
    const PointerPosition p = pointer->position();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
    monitor->setPower(false);
  }
  return report.lines;
}

Lines toldMissing(const std::string& reason) {
  return {"unavailable Tastatur: " + reason, "unavailable Maus: " + reason,
          "unavailable Monitor: " + reason};
}

int unusedDisplayNumber() {
  for (int n = 900;; ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) return n;
}

struct NoDisplayTest : ::testing::Test {
  void TearDown() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
};

TEST_F(NoDisplayTest, WithoutDisplayEachServiceIsToldMissingOnce) {
  struct Case {
    const char* wayland;
    const char* reason;
  };
  const Case cases[] = {
      {nullptr, "kein X-Server (DISPLAY ist nicht gesetzt)"},
      {"wayland-0", "Wayland-Sitzung ohne XWayland (DISPLAY ist nicht gesetzt)"},
  };
  for (const auto& c : cases) {
    unsetenv("DISPLAY");
    if (c.wayland)
      setenv("WAYLAND_DISPLAY", c.wayland, 1);
    else
      unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(useEverything(), toldMissing(c.reason));
  }
}

TEST_F(NoDisplayTest, DisplayWithoutServerIsToldMissingOnce) {
  const std::string name = ":" + std::to_string(unusedDisplayNumber());
  setenv("DISPLAY", name.c_str(), 1);
  EXPECT_EQ(useEverything(), toldMissing("keine Verbindung zum X-Server " + name));
}

TEST_F(NoDisplayTest, ServerThatRefusesTheConnectionIsToldMissingOnce) {
  fw::test::XvfbServer server;
  ASSERT_TRUE(server.start()) << server.error();
  const std::string ownAuthority = std::getenv("XAUTHORITY");
  setenv("XAUTHORITY", "/dev/null", 1);
  EXPECT_EQ(useEverything(), toldMissing("keine Verbindung zum X-Server " + server.display()));
  setenv("XAUTHORITY", ownAuthority.c_str(), 1);
}

}  // namespace
}  // namespace fw::x11::test
