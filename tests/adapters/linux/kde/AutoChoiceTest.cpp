// The input backend's choice under a real KWin: auto takes kde, and its
// keys arrive.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "KwinServer.h"
#include "ReportLog.h"
#include "WevObserver.h"
#include "SwayServer.h"
#include "linux/input/InputBackends.h"
#include "linux/kde/KdeConnection.h"
#include "linux/x11/X11Connection.h"

namespace fw::kde::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kNoGrant =
    " bietet Fernwink kein org_kde_kwin_fake_input: KWin gew\xE4hrt es nur dem installierten Programm. Bitte "
    "Fernwink \xFC" "ber seinen Eintrag im Anwendungsmen\xFC starten (nach der Installation einmal kbuildsycoca5 "
    "ausf\xFChren, damit KWin den Eintrag kennt)";

TEST(KdeAutoChoiceTest, AutoTakesKdeUnderKwinAndItsKeysArrive) {
  KwinServer kwin;
  ASSERT_TRUE(kwin.start()) << kwin.error();
  fw::test::WevObserver wev;
  ASSERT_TRUE(wev.start());
  fw::test::ReportLog report;
  input::Devices devices = input::openDevices({}, x11::X11Connection::open(report), report);
  EXPECT_EQ(devices.backend, "kde");
  devices.keys->keybd_event(0x41, 0, 0);
  devices.keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
  EXPECT_EQ(wev.eventsBefore("key " + std::to_string(KEY_A + 8) + " released"),
            (Lines{"key " + std::to_string(KEY_A + 8) + " pressed"}));
  EXPECT_EQ(report.lines, (Lines{"using Eingabe: kde, automatisch gew\xE4hlt",
                                 "using Tastatur: org_kde_kwin_fake_input auf " + kwin.socket(),
                                 "using Maus: org_kde_kwin_fake_input auf " + kwin.socket()}));
}

TEST(KdeAutoChoiceTest, KdeNamedOnSwayTellsWhyAtTheFirstKey) {
  fw::test::SwayServer sway;
  ASSERT_TRUE(sway.start()) << sway.error();
  fw::test::ReportLog report;
  input::Devices devices = input::openDevices({"kde", "FERNWINK_INPUT"}, nullptr, report);
  EXPECT_EQ(devices.backend, "kde");
  devices.keys->keybd_event(0x41, 0, 0);
  devices.keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
  EXPECT_EQ(report.lines,
            (Lines{"using Eingabe: kde, verlangt durch FERNWINK_INPUT",
                   "unavailable Tastatur: der Wayland-Compositor " + sway.socket() +
                       kNoGrant}));
}

// A KWin that checks permissions, as a user's session does, grants fake
// input to no program without its menu entry: the user hears how to start
// Fernwink so that it gets it.
TEST(KdeAutoChoiceTest, KwinWithoutTheGrantTellsToStartFromTheMenuEntry) {
  KwinServer kwin;
  kwin.checkPermissions();
  ASSERT_TRUE(kwin.start()) << kwin.error();
  fw::test::ReportLog report;
  const auto connection = KdeConnection::open(report);
  EXPECT_EQ(connection->whyNoFakeInput(), "der Wayland-Compositor " + kwin.socket() + kNoGrant);
}

}  // namespace
}  // namespace fw::kde::test
