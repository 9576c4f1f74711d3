// The choice of the input backend under a real sway, a real Xvfb and with
// neither; the adapters' own reports show which backend serves.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ReportLog.h"
#include "SwayServer.h"
#include "WevObserver.h"
#include "XvfbServer.h"
#include "linux/input/InputBackends.h"
#include "linux/x11/X11Connection.h"

namespace fw::input {
namespace {

using Lines = std::vector<std::string>;

struct InputBackendsTest : ::testing::Test {
  fw::test::ReportLog report;
  void SetUp() override { unsetenv("WAYLAND_DISPLAY"); }
  void TearDown() override { unsetenv("WAYLAND_DISPLAY"); }
  Devices open(const Request& request, std::shared_ptr<x11::X11Connection> x11 = nullptr) {
    if (!x11) x11 = x11::X11Connection::open(report);
    return openDevices(request, x11, report);
  }
};

TEST_F(InputBackendsTest, AutoTakesWlrUnderSwayAndItsKeysArrive) {
  fw::test::SwayServer sway;
  ASSERT_TRUE(sway.start()) << sway.error();
  fw::test::WevObserver wev;
  ASSERT_TRUE(wev.start());
  Devices devices = open({});
  EXPECT_EQ(devices.backend, "wlr");
  ASSERT_TRUE(wev.waitFor("wl_keyboard] enter"));
  devices.keys->keybd_event(0x41, 0, 0);
  devices.keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
  EXPECT_EQ(wev.eventsBefore("key " + std::to_string(KEY_A + 8) + " released"),
            (Lines{"key " + std::to_string(KEY_A + 8) + " pressed"}));
  EXPECT_EQ(report.lines, (Lines{"using Eingabe: wlr, automatisch gew\xE4hlt",
                                 "using Tastatur: zwp_virtual_keyboard_v1 auf " + sway.socket(),
                                 "using Maus: zwlr_virtual_pointer_v1 auf " + sway.socket()}));
}

TEST_F(InputBackendsTest, AutoTakesX11WithoutAWaylandSession) {
  fw::test::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.start()) << xvfb.error();
  Devices devices = open({});
  EXPECT_EQ(devices.backend, "x11");
  EXPECT_EQ(report.lines, (Lines{"using Eingabe: x11, automatisch gew\xE4hlt",
                                 "using Tastatur: XTest auf " + xvfb.display(),
                                 "using Maus: XTest auf " + xvfb.display()}));
}

TEST_F(InputBackendsTest, AutoOnAWaylandWithoutAWayForInputSaysOnlyXWaylandWindowsGetIt) {
  fw::test::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.start()) << xvfb.error();
  setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-7", 1);
  Devices devices = open({});
  EXPECT_EQ(devices.backend, "x11");
  ASSERT_EQ(report.of("unavailable").size(), 1u);
  EXPECT_EQ(report.of("unavailable")[0],
            "unavailable Eingabe: Wayland ohne Weg f\xFCr Tasten und Maus (keine Verbindung zum Wayland-Compositor "
            "/nonexistent/wayland-7 (Systemmeldung: \"No such file or directory\")): nur XWayland-Fenster bekommen sie, \xFC" "ber XTest");
  EXPECT_EQ(report.of("using").front(), "using Eingabe: x11, automatisch gew\xE4hlt");
}

TEST_F(InputBackendsTest, NamedBackendIsTakenEvenWhereAutoWouldNot) {
  fw::test::SwayServer sway;
  ASSERT_TRUE(sway.start()) << sway.error();
  fw::test::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.start()) << xvfb.error();
  Devices devices = open({"x11", "--input"});
  EXPECT_EQ(devices.backend, "x11");
  EXPECT_EQ(report.lines.front(), "using Eingabe: x11, verlangt durch --input");
}

TEST_F(InputBackendsTest, NamedBackendAbsentHereTellsWhyAtTheFirstKey) {
  fw::test::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.start()) << xvfb.error();
  Devices devices = open({"wlr", "FERNWINK_INPUT"});
  EXPECT_EQ(devices.backend, "wlr");
  devices.keys->keybd_event(0x41, 0, 0);
  devices.pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  EXPECT_EQ(report.lines, (Lines{"using Eingabe: wlr, verlangt durch FERNWINK_INPUT",
                                 "unavailable Tastatur: keine Wayland-Sitzung (WAYLAND_DISPLAY ist nicht gesetzt)",
                                 "unavailable Maus: keine Wayland-Sitzung (WAYLAND_DISPLAY ist nicht gesetzt)"}));
}

TEST_F(InputBackendsTest, UnknownNameIsToldAndAutoChooses) {
  fw::test::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.start()) << xvfb.error();
  Devices devices = open({"mir", "--input"});
  EXPECT_EQ(devices.backend, "x11");
  EXPECT_EQ(report.lines.front(),
            "unavailable Eingabe: unbekanntes Backend \"mir\" in --input (bekannt: auto, x11, wlr, kde, gnome, portal, uinput); "
            "gew\xE4hlt wird automatisch");
  EXPECT_EQ(report.lines[1], "using Eingabe: x11, automatisch gew\xE4hlt");
}

}  // namespace
}  // namespace fw::input
