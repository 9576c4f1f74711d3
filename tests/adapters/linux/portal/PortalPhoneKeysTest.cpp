// Phone keys end to end through the portal: from the simulated phone's key
// line through fernwink and the real portal frontend to the recording
// backend, with the backend chosen by auto on a Wayland session that
// offers nothing else.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <signal.h>
#include <stdlib.h>

#include "EventLoop.h"
#include "PortalServer.h"
#include "ProgramRun.h"

namespace fw::portal::test {
namespace {

using Lines = std::vector<std::string>;

const char* const kKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  4\" \"/ A: Taste: 37 / Ext \"\n"
    "\"  5\" \"/ A: Klick-Links \"\n"
    "\"  9\" \"/ A: Taste: 135 \"\n";

std::string key(unsigned evdevKey, bool press) {
  return "NotifyKeyboardKeycode " + std::to_string(evdevKey) + (press ? " 1" : " 0");
}

struct PortalPhoneKeys : e2e::ProgramRun {
  fw::test::PortalServer portal;

  void SetUp() override {
    ASSERT_TRUE(portal.start()) << portal.error();
    makeFolder();
    buildKeyMap(kKeyMap, folder + "/lastkm.kmap");
    startPhone();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-9", 1);
    unsetenv("DISPLAY");
    unsetenv("FERNWINK_INPUT");
    program = startProgram();
    ASSERT_GT(program, 0);
    ASSERT_TRUE(waitForLog(e2e::kLinked));
    // The first key asks the portal and is not sent.
    phoneKeys("tap 9\n", 2);
    ASSERT_TRUE(waitForLog("Portal: Sitzung "));
  }
  void TearDown() override {
    unsetenv("WAYLAND_DISPLAY");
    ProgramRun::TearDown();
  }

  // The Notify* calls once `count` have come.
  Lines notified(std::size_t count) {
    fw::test::pollUntil([&] { return portal.callsOf("Notify").size() >= count; }, 5000);
    return portal.callsOf("Notify");
  }
};

TEST_F(PortalPhoneKeys, AutoPicksThePortalAndAsksOnce) {
  phoneKeys("tap 4\n", 2);
  EXPECT_EQ(notified(2), (Lines{key(KEY_LEFT, true), key(KEY_LEFT, false)}));
  EXPECT_EQ(portal.callsOf("Start").size(), 1u);
  EXPECT_EQ(logCount("Eingabe: portal, automatisch gew\xC3\xA4hlt"), 1);
  EXPECT_EQ(logCount("Tastatur: NotifyKeyboardKeycode von org.freedesktop.portal.RemoteDesktop"), 1);
}

TEST_F(PortalPhoneKeys, ShiftAIsHeldUntilTheReleaseAndAClickIsOne) {
  phoneKeys("press 1\n", 1);
  EXPECT_EQ(notified(3), (Lines{key(KEY_LEFTSHIFT, true), key(KEY_A, true), key(KEY_LEFTSHIFT, false)}));
  phoneKeys("release 1\ntap 5\n", 3);
  EXPECT_EQ(notified(6), (Lines{key(KEY_LEFTSHIFT, true), key(KEY_A, true), key(KEY_LEFTSHIFT, false),
                                key(KEY_A, false), "NotifyPointerButton " + std::to_string(BTN_LEFT) + " 1",
                                "NotifyPointerButton " + std::to_string(BTN_LEFT) + " 0"}));
}

TEST_F(PortalPhoneKeys, AKeyHeldIsLetGoWhenThePhoneGoes) {
  phoneKeys("press 4\n", 1);
  ASSERT_EQ(notified(1), (Lines{key(KEY_LEFT, true)}));
  kill(phone->pid(), SIGKILL);
  phone->finish();
  ASSERT_TRUE(waitForLog("Verbindung verloren"));
  EXPECT_EQ(notified(2), (Lines{key(KEY_LEFT, true), key(KEY_LEFT, false)}));
}

}  // namespace
}  // namespace fw::portal::test
