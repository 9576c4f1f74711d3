#include <linux/input-event-codes.h>
#include <stdlib.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include "EventLoop.h"
#include "CompositorKeysSuite.h"
#include "GnomeFixture.h"
#include "linux/gnome/GnomeKeys.h"

namespace fw::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Gnome, CompositorKeys, fw::gnome::test::GnomeFixture);
}  // namespace fw::test

namespace fw::gnome::test {
namespace {

using GnomeKeysTest = GnomeFixture;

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

TEST(GnomeKeysWithoutMutterTest, TellsWhyOnceAtFirstUse) {
  struct Case {
    const char* bus;
    std::string reason;
  };
  const Case cases[] = {
      {"unix:path=/nonexistent/fernwink-no-bus", "kein Sitzungsbus (Systemmeldung: \""},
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
