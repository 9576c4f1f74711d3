// The choice of the input backend under a real mutter: auto finds its
// remote desktop on the session bus when the compositor offers no wlroots
// virtual input.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <stdlib.h>

#include "EventLoop.h"
#include "MutterServer.h"
#include "ReportLog.h"
#include "WevObserver.h"
#include "linux/input/InputBackends.h"

namespace fw::gnome::test {
namespace {

using Lines = std::vector<std::string>;

std::string key(unsigned evdevKey, const char* state) {
  return "key " + std::to_string(evdevKey + 8) + " " + state;
}

TEST(GnomeChoiceTest, AutoTakesGnomeUnderMutterAndItsKeysArrive) {
  fw::test::MutterServer mutter;
  ASSERT_TRUE(mutter.start()) << mutter.error();
  fw::test::WevObserver wev;
  ASSERT_TRUE(wev.start());
  fw::test::ReportLog report;
  input::Devices devices = input::openDevices({}, nullptr, report);
  EXPECT_EQ(devices.backend, "gnome");
  // The first key makes mutter's virtual keyboard, which a headless
  // mutter lacks until then.
  devices.keys->keybd_event(0x41, 0, 0);
  devices.keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
  ASSERT_TRUE(wev.waitFor("wl_keyboard] enter"));
  fw::test::spin(200);
  devices.keys->keybd_event(0x42, 0, 0);
  devices.keys->keybd_event(0x42, 0, KEYEVENTF_KEYUP);
  const Lines before = wev.eventsBefore(key(KEY_B, "released"));
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.back(), key(KEY_B, "pressed"));
  ASSERT_GE(report.lines.size(), 3u);
  EXPECT_EQ(report.lines[0], "using Eingabe: gnome, automatisch gew\xE4hlt");
  EXPECT_EQ(report.lines[1],
            "using GNOME: Sitzung /org/gnome/Mutter/RemoteDesktop/Session/u1 von org.gnome.Mutter.RemoteDesktop");
  EXPECT_EQ(report.lines[2], "using Tastatur: NotifyKeyboardKeycode von org.gnome.Mutter.RemoteDesktop");
  EXPECT_TRUE(report.of("failed").empty());
}

TEST(GnomeChoiceTest, NamedGnomeWithoutMutterTellsWhyAtTheFirstKey) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/fernwink-no-bus", 1);
  fw::test::ReportLog report;
  input::Devices devices = input::openDevices({"gnome", "--input"}, nullptr, report);
  EXPECT_EQ(devices.backend, "gnome");
  devices.keys->keybd_event(0x41, 0, 0);
  devices.keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
  ASSERT_EQ(report.lines.size(), 2u) << testing::PrintToString(report.lines);
  EXPECT_EQ(report.lines[0], "using Eingabe: gnome, verlangt durch --input");
  EXPECT_EQ(report.lines[1].rfind("unavailable Tastatur: kein Sitzungsbus (Systemmeldung: \"", 0), 0u) << report.lines[1];
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace fw::gnome::test
