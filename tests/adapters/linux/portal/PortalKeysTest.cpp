#include <linux/input-event-codes.h>
#include <stdlib.h>

#include "EventLoop.h"
#include "PortalFixture.h"
#include "linux/portal/PortalKeys.h"

namespace fw::portal::test {
namespace {

constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;

using PortalKeysTest = PortalFixture;

TEST_F(PortalKeysTest, TheFirstKeyAsksOnceWithoutWaitingAndLaterKeysGoOut) {
  down(0x41);
  // Nothing has been answered yet: the call came back before the portal's
  // dialog, and the key that asked is not sent later.
  EXPECT_TRUE(portal.callsOf("Start").empty());
  up(0x41);
  ASSERT_TRUE(granted());
  EXPECT_EQ(portal.calls(), (Lines{"CreateSession", "SelectDevices types=3", "Start 0"}));
  down(0x42);
  up(0x42);
  EXPECT_EQ(notified(2), (Lines{key(KEY_B, true), key(KEY_B, false)}));
  EXPECT_EQ(portal.callsOf("Start").size(), 1u);
  ASSERT_EQ(report.lines.size(), 2u) << testing::PrintToString(report.lines);
  EXPECT_EQ(report.lines[0].rfind("using Portal: Sitzung /org/freedesktop/portal/desktop/session/", 0), 0u);
  EXPECT_NE(report.lines[0].find(" von org.freedesktop.portal.RemoteDesktop (Version 1)"), std::string::npos);
  EXPECT_EQ(report.lines[1], "using Tastatur: NotifyKeyboardKeycode von org.freedesktop.portal.RemoteDesktop");
}

TEST_F(PortalKeysTest, ShiftHeldThenAIsHeldThenReleasedInOrder) {
  ASSERT_TRUE(granted());
  down(0x10);
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(notified(4), (Lines{key(KEY_LEFTSHIFT, true), key(KEY_A, true), key(KEY_A, false),
                                key(KEY_LEFTSHIFT, false)}));
}

TEST_F(PortalKeysTest, EachCodeStrikesItsEvdevKey) {
  struct Case {
    std::uint8_t vk;
    std::uint32_t flags;
    unsigned key;
  };
  const Case cases[] = {{0x25, kExt, KEY_LEFT}, {0x0D, 0, KEY_ENTER},      {0x0D, kExt, KEY_KPENTER},
                        {0x11, kExt, KEY_RIGHTCTRL}, {0x70, 0, KEY_F1}, {0xBA, 0, KEY_SEMICOLON}};
  ASSERT_TRUE(granted());
  Lines expected;
  for (const auto& c : cases) {
    down(c.vk, c.flags);
    up(c.vk, c.flags);
    expected.push_back(key(c.key, true));
    expected.push_back(key(c.key, false));
  }
  EXPECT_EQ(notified(expected.size()), expected);
}

TEST_F(PortalKeysTest, AHeldArrowIsOnePressUntilItsRelease) {
  ASSERT_TRUE(granted());
  down(0x25, kExt);
  fw::test::spin(1000);
  EXPECT_EQ(notifiedAfterAWhile(), (Lines{key(KEY_LEFT, true)}));
  up(0x25, kExt);
  EXPECT_EQ(notified(2), (Lines{key(KEY_LEFT, true), key(KEY_LEFT, false)}));
}

TEST_F(PortalKeysTest, KeyWithoutAnEvdevKeyIsReportedAndNotSent) {
  ASSERT_TRUE(granted());
  down(0xFF);
  up(0xFF);
  EXPECT_TRUE(notifiedAfterAWhile().empty());
  EXPECT_EQ(report.of("failed"), (Lines{"failed Tastatur: Tastencode 255 steht f\xFCr keine Taste"}));
}

TEST_F(PortalKeysTest, EverythingHeldIsLetGoAtTheEndThenTheSessionIsClosed) {
  ASSERT_TRUE(granted());
  down(0x10);
  down(0x25, kExt);
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  close();
  ASSERT_TRUE(portal.waitForCalls(10));
  const Lines calls = portal.calls();
  EXPECT_EQ(Lines(calls.begin() + 3, calls.end()),
            (Lines{key(KEY_LEFTSHIFT, true), key(KEY_LEFT, true), "NotifyPointerButton 272 1", key(KEY_LEFT, false),
                   key(KEY_LEFTSHIFT, false), "NotifyPointerButton 272 0", "Close"}));
  EXPECT_TRUE(report.of("failed").empty()) << testing::PrintToString(report.lines);
}

struct Refusal {
  unsigned response;
  std::string told;
};

class PortalRefusalTest : public PortalFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PortalRefusalTest, IsOneMessageThenNoKeysUntilTheNextConnectWhichAsksAgainOnce) {
  ASSERT_TRUE(portal.setStartResponse(GetParam().response));
  down(0x41);
  ASSERT_TRUE(fw::test::pollUntil([&] { return !report.lines.empty(); }, 5000));
  EXPECT_EQ(report.lines, (Lines{"unavailable Portal: " + GetParam().told +
                                 ": Tasten und Maus gehen erst nach der n\xE4" "chsten Verbindung wieder hinaus"}));
  up(0x41);
  down(0x42);
  up(0x42);
  pointer->setPosition(10, 10);
  EXPECT_TRUE(notifiedAfterAWhile().empty());
  EXPECT_EQ(portal.callsOf("Start").size(), 1u) << "asked again before a connect";

  // The next connect asks once more; refused again, that is a log line.
  session->linkConnected();
  down(0x43);
  ASSERT_TRUE(fw::test::pollUntil([&] { return report.lines.size() == 2; }, 5000));
  EXPECT_EQ(report.lines[1], "failed Portal: " + GetParam().told +
                                 ": Tasten und Maus gehen erst nach der n\xE4" "chsten Verbindung wieder hinaus");
  EXPECT_EQ(portal.callsOf("Start").size(), 2u);

  // Granted at the connect after that: keys go out.
  ASSERT_TRUE(portal.setStartResponse(0));
  session->linkConnected();
  ASSERT_TRUE(granted());
  down(0x44);
  up(0x44);
  EXPECT_EQ(notified(2), (Lines{key(KEY_D, true), key(KEY_D, false)}));
  EXPECT_EQ(portal.callsOf("Start").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PortalRefusalTest,
                         ::testing::Values(Refusal{1, "der Dialog zur Fernsteuerung wurde abgebrochen"},
                                           Refusal{2, "die Fernsteuerung wurde verweigert"}),
                         [](const auto& param) { return param.param.response == 1 ? "Cancelled" : "Refused"; });

TEST_F(PortalKeysTest, AConnectWhileGrantedAsksNothing) {
  ASSERT_TRUE(granted());
  session->linkConnected();
  down(0x41);
  up(0x41);
  EXPECT_EQ(notified(2), (Lines{key(KEY_A, true), key(KEY_A, false)}));
  EXPECT_EQ(portal.callsOf("CreateSession").size(), 1u);
}

TEST_F(PortalKeysTest, TheSessionClosedByThePortalIsOneLogLineAndTheHeldKeysAreForgotten) {
  ASSERT_TRUE(granted());
  down(0x10);
  ASSERT_EQ(notified(1).size(), 1u);
  ASSERT_TRUE(portal.closeSessions());
  ASSERT_TRUE(fw::test::pollUntil([&] { return !report.of("failed").empty(); }, 5000));
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(notifiedAfterAWhile(), (Lines{key(KEY_LEFTSHIFT, true)}));
  const Lines failed = report.of("failed");
  ASSERT_EQ(failed.size(), 1u) << testing::PrintToString(report.lines);
  EXPECT_EQ(failed[0].rfind("failed Portal: die Fernsteuerungssitzung /org/freedesktop/portal/desktop/session/", 0),
            0u)
      << failed[0];
  EXPECT_NE(failed[0].find(" ist beendet (das Portal hat sie geschlossen): Tasten und Maus gehen erst nach"),
            std::string::npos)
      << failed[0];

  // The next connect opens a new session; the Shift of the old one is not
  // let go in it.
  session->linkConnected();
  ASSERT_TRUE(granted());
  keys.reset();
  fw::test::spin(300);
  EXPECT_EQ(portal.callsOf("CreateSession").size(), 2u);
  EXPECT_EQ(portal.callsOf("Notify"), (Lines{key(KEY_LEFTSHIFT, true)}));
}

TEST_F(PortalKeysTest, ThePortalGoneMidSessionIsOneLogLineAndNoCrash) {
  ASSERT_TRUE(granted());
  down(0x10);
  ASSERT_EQ(notified(1).size(), 1u);
  portal.stopPortal();
  ASSERT_TRUE(fw::test::pollUntil([&] { return !report.of("failed").empty(); }, 5000));
  down(0x41);
  up(0x41);
  pointer->setPosition(5, 5);
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  session->linkConnected();
  down(0x42);
  fw::test::spin(300);
  close();
  const Lines failed = report.of("failed");
  ASSERT_EQ(failed.size(), 1u) << testing::PrintToString(report.lines);
  EXPECT_EQ(failed[0].rfind("failed Portal: die Fernsteuerungssitzung /org/freedesktop/portal/desktop/session/", 0),
            0u)
      << failed[0];
  EXPECT_NE(failed[0].find(" ist beendet (org.freedesktop.portal.Desktop hat den Sitzungsbus verlassen)"),
            std::string::npos)
      << failed[0];
  // Asked again after the connect: the portal is not there, which the
  // user is told.
  const Lines unavailable = report.of("unavailable");
  ASSERT_EQ(unavailable.size(), 1u) << testing::PrintToString(report.lines);
  EXPECT_EQ(unavailable[0].rfind("unavailable Portal: org.freedesktop.portal.RemoteDesktop fehlt auf dem Sitzungsbus (Systemmeldung: \"",
                                 0),
            0u)
      << unavailable[0];
}

TEST(PortalWithoutAPortalTest, TellsWhyOnceAtFirstUse) {
  struct Case {
    fw::test::PortalServer::Kind kind;
    bool bus;
    std::string reason;
  };
  const Case cases[] = {
      {fw::test::PortalServer::Kind::BusOnly, false, "unavailable Portal: kein Sitzungsbus (Systemmeldung: \""},
      {fw::test::PortalServer::Kind::BusOnly, true,
       "unavailable Portal: org.freedesktop.portal.RemoteDesktop fehlt auf dem Sitzungsbus "
       "(Systemmeldung: \"org.freedesktop.DBus.Error.ServiceUnknown: "},
  };
  for (const auto& c : cases) {
    fw::test::PortalServer bus;
    ASSERT_TRUE(bus.start(c.kind)) << bus.error();
    if (!c.bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/fernwink-no-bus", 1);
    fw::test::ReportLog report;
    auto session = PortalSession::open(report, "");
    auto keys = makePortalKeys(session, report);
    PortalPointer pointer(session, report);
    keys->keybd_event(0x41, 0, 0);
    pointer.mouse_event(MOUSEEVENTF_LEFTDOWN);
    fw::test::spin(300);
    keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
    pointer.mouse_event(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(report.lines.size(), 1u) << testing::PrintToString(report.lines);
    EXPECT_EQ(report.lines[0].rfind(c.reason, 0), 0u) << report.lines[0];
    EXPECT_FALSE(PortalSession::offered());
  }
}

}  // namespace
}  // namespace fw::portal::test
