#include <linux/input-event-codes.h>
#include <stdlib.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include "EventLoop.h"
#include "GnomeFixture.h"
#include "linux/gnome/GnomeKeys.h"

namespace fw::gnome::test {
namespace {

constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;

struct KeyCase {
  std::uint8_t vk;
  std::uint32_t flags;
  unsigned key;
};

// Codes as the event editor stores them, with the evdev key each must strike.
const KeyCase kKeys[] = {
    {0x41, 0, KEY_A},            {0x5A, 0, KEY_Z},            {0x30, 0, KEY_0},        {0x70, 0, KEY_F1},
    {0x7B, 0, KEY_F12},          {0x25, 0, KEY_LEFT},         {0x28, kExt, KEY_DOWN},  {0x2E, kExt, KEY_DELETE},
    {0x0D, 0, KEY_ENTER},        {0x0D, kExt, KEY_KPENTER},   {0x11, 0, KEY_LEFTCTRL}, {0x11, kExt, KEY_RIGHTCTRL},
    {0x12, kExt, KEY_RIGHTALT},  {0xA1, 0, KEY_RIGHTSHIFT},   {0xBA, 0, KEY_SEMICOLON}, {0x65, 0, KEY_KP5},
    {0x1B, 0, KEY_ESC},
};

using GnomeKeysTest = GnomeFixture;

TEST_F(GnomeKeysTest, EachCodeStrikesItsEvdevKey) {
  Events expected;
  for (const auto& k : kKeys) {
    down(k.vk, k.flags);
    up(k.vk, k.flags);
    expected.push_back(pressed(k.key));
    expected.push_back(released(k.key));
  }
  EXPECT_EQ(seen(), expected);
  EXPECT_TRUE(report.of("failed").empty());
  EXPECT_EQ(report.lines, (Events{"using GNOME: Sitzung /org/gnome/Mutter/RemoteDesktop/Session/u1 von "
                                  "org.gnome.Mutter.RemoteDesktop",
                                  "using Tastatur: NotifyKeyboardKeycode von org.gnome.Mutter.RemoteDesktop"}));
}

TEST_F(GnomeKeysTest, ShiftHeldThenAMakesOneCapitalAWithoutASecondShift) {
  down(0x10);
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_A), released(KEY_LEFTSHIFT)}));
  EXPECT_TRUE(wev.sawRaw("depressed: 00000001: Shift"));
  EXPECT_TRUE(wev.sawRaw("utf8: 'A'"));
}

TEST_F(GnomeKeysTest, HeldArrowIsOnePressUntilItsReleaseTheRepeatIsTheClients) {
  down(0x25, kExt);
  fw::test::spin(1500);
  up(0x25, kExt);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFT), released(KEY_LEFT)}));
  // mutter sends no repeats of its own; each client repeats a held key by
  // these settings of the desktop's, under mutter's own keymap.
  EXPECT_TRUE(wev.sawRaw("repeat_info: rate: 33 keys/sec; delay: 500 ms"));
}

TEST_F(GnomeKeysTest, EveryRepeatedKeyDownStrikesTheKeyAgain) {
  for (int i = 0; i < 3; ++i) down(0x41);
  for (int i = 0; i < 3; ++i) up(0x41);
  EXPECT_EQ(seen(), (Events{pressed(KEY_A), released(KEY_A), pressed(KEY_A), released(KEY_A), pressed(KEY_A),
                            released(KEY_A)}));
}

TEST_F(GnomeKeysTest, KeyWithoutAnEvdevKeyIsReportedAndNotSent) {
  down(0xFF);
  up(0xFF);
  EXPECT_TRUE(seen().empty());
  EXPECT_EQ(report.of("failed"), (Events{"failed Tastatur: Tastencode 255 steht f\xFCr keine Taste"}));
}

TEST_F(GnomeKeysTest, KeysStillDownAreLetGoWhenTheAdapterGoes) {
  down(0x10);
  down(0x25, kExt);
  keys.reset();
  keys = makeGnomeKeys(session, report);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_LEFT), released(KEY_LEFT), released(KEY_LEFTSHIFT)}));
}

TEST_F(GnomeKeysTest, SessionIsStoppedWhenTheLastAdapterGoes) {
  const QString path = QStringLiteral("/org/gnome/Mutter/RemoteDesktop/Session/u1");
  auto introspect = [&] {
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(mutter.busAddress()), "probe");
    QDBusMessage reply = bus.call(QDBusMessage::createMethodCall("org.gnome.Mutter.RemoteDesktop", path,
                                                                 "org.freedesktop.DBus.Properties", "GetAll")
                                      << QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
                                  QDBus::Block, 2000);
    QDBusConnection::disconnectFromBus("probe");
    return reply;
  };
  ASSERT_EQ(introspect().type(), QDBusMessage::ReplyMessage) << introspect().errorMessage().toStdString();
  keys.reset();
  EXPECT_EQ(introspect().type(), QDBusMessage::ReplyMessage) << "the pointer still uses it";
  pointer.reset();
  session.reset();
  EXPECT_TRUE(fw::test::pollUntil([&] { return introspect().type() == QDBusMessage::ErrorMessage; }, 3000));
  EXPECT_TRUE(report.of("failed").empty());
}

TEST_F(GnomeKeysTest, MutterGoneIsOneLogLineAndTheHeldKeysAreForgotten) {
  down(0x10);
  EXPECT_EQ(seen(), (Events{pressed(KEY_LEFTSHIFT)}));
  mutter.stop();
  fw::test::spin(300);
  down(0x41);
  up(0x41);
  up(0x10);
  pointer->setPosition(10, 10);
  fw::test::spin(300);
  down(0x42);
  keys.reset();
  pointer.reset();
  session.reset();
  const auto failed = report.of("failed");
  ASSERT_EQ(failed.size(), 1u) << testing::PrintToString(report.lines);
  EXPECT_EQ(failed[0].rfind("failed GNOME: die Fernsteuerungssitzung /org/gnome/Mutter/RemoteDesktop/Session/u1 "
                            "ist beendet (",
                            0),
            0u)
      << failed[0];
}

TEST(GnomeKeysWithoutMutterTest, TellsWhyOnceAtFirstUse) {
  struct Case {
    const char* bus;
    std::string reason;
  };
  const Case cases[] = {
      {"unix:path=/nonexistent/fernwink-no-bus", "kein Sitzungsbus: "},
  };
  for (const auto& c : cases) {
    setenv("DBUS_SESSION_BUS_ADDRESS", c.bus, 1);
    fw::test::ReportLog report;
    auto session = MutterSession::open(report);
    auto keys = makeGnomeKeys(session, report);
    keys->keybd_event(0x41, 0, 0);
    keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
    ASSERT_EQ(report.lines.size(), 1u) << testing::PrintToString(report.lines);
    EXPECT_EQ(report.lines[0].rfind("unavailable Tastatur: " + c.reason, 0), 0u) << report.lines[0];
  }
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace fw::gnome::test
