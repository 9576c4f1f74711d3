// auto under the real portal frontend, on a Wayland session whose
// compositor cannot be reached for wlroots' or KWin's input and without
// mutter on the bus: the portal is what the session offers.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <stdlib.h>

#include "EventLoop.h"
#include "PortalServer.h"
#include "ReportLog.h"
#include "linux/input/InputBackends.h"
#include "linux/x11/X11Connection.h"

namespace fw::portal::test {
namespace {

using Lines = std::vector<std::string>;

struct PortalChoiceTest : ::testing::Test {
  fw::test::PortalServer portal;
  fw::test::ReportLog report;
  void SetUp() override { setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-9", 1); }
  void TearDown() override { unsetenv("WAYLAND_DISPLAY"); }
};

TEST_F(PortalChoiceTest, AutoTakesThePortalWhenOnlyItOffersKeyboardAndPointer) {
  ASSERT_TRUE(portal.start()) << portal.error();
  input::Devices devices = input::openDevices({}, nullptr, report, portal.folder());
  EXPECT_EQ(devices.backend, "portal");
  devices.keys->keybd_event(0x41, 0, 0);
  ASSERT_TRUE(fw::test::pollUntil([&] { return report.lines.size() >= 2; }, 5000));
  devices.keys->keybd_event(0x41, 0, 0);
  devices.keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
  ASSERT_TRUE(fw::test::pollUntil([&] { return portal.callsOf("Notify").size() >= 2; }, 5000));
  EXPECT_EQ(portal.callsOf("Notify"),
            (Lines{"NotifyKeyboardKeycode " + std::to_string(KEY_A) + " 1",
                   "NotifyKeyboardKeycode " + std::to_string(KEY_A) + " 0"}));
  EXPECT_EQ(report.lines.front(), "using Eingabe: portal, automatisch gew\xE4hlt");
  EXPECT_TRUE(report.of("unavailable").empty()) << testing::PrintToString(report.lines);
}

TEST_F(PortalChoiceTest, AutoPassesOverAPortalWithoutAPointer) {
  ASSERT_TRUE(portal.start(fw::test::PortalServer::Kind::RealFrontend, 1)) << portal.error();
  unsetenv("DISPLAY");
  input::Devices devices = input::openDevices({}, x11::X11Connection::open(report), report, portal.folder());
  EXPECT_EQ(devices.backend, "x11");
  EXPECT_EQ(report.of("using").front(), "using Eingabe: x11, automatisch gew\xE4hlt");
  ASSERT_FALSE(report.of("unavailable").empty());
  EXPECT_EQ(report.of("unavailable").back().rfind("unavailable Eingabe: Wayland ohne Weg f\xFCr Tasten und Maus (", 0),
            0u)
      << testing::PrintToString(report.lines);
}

TEST_F(PortalChoiceTest, TheLinkConnectingAgainAsksARefusedPortalOnceMore) {
  ASSERT_TRUE(portal.start()) << portal.error();
  ASSERT_TRUE(portal.setStartResponse(2));
  input::Devices devices = input::openDevices({"portal", "FERNWINK_INPUT"}, nullptr, report, portal.folder());
  EXPECT_EQ(devices.backend, "portal");
  devices.keys->keybd_event(0x41, 0, 0);
  ASSERT_TRUE(fw::test::pollUntil([&] { return !report.of("unavailable").empty(); }, 5000));
  ASSERT_TRUE(portal.setStartResponse(0));
  devices.keys->keybd_event(0x41, 0, 0);
  fw::test::spin(300);
  EXPECT_EQ(portal.callsOf("Start").size(), 1u);
  devices.linkConnected();
  devices.keys->keybd_event(0x41, 0, 0);
  ASSERT_TRUE(fw::test::pollUntil([&] { return portal.callsOf("Start").size() == 2; }, 5000));
  EXPECT_EQ(report.lines.front(), "using Eingabe: portal, verlangt durch FERNWINK_INPUT");
}

TEST(PortalChoiceNamesTest, PortalIsANameTheUserMayGive) {
  EXPECT_EQ(input::backendNames(),
            (std::vector<std::string_view>{"auto", "x11", "wlr", "kde", "gnome", "portal", "uinput"}));
}

}  // namespace
}  // namespace fw::portal::test
