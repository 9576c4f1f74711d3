// Restart and shutdown through a logind stand-in (python3-dbusmock's logind
// template) on a private bus that each test starts; the adapter finds that
// bus through DBUS_SYSTEM_BUS_ADDRESS.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "DbusMock.h"
#include "linux/dbus/LogindPower.h"
#include "EventLoop.h"
#include "RecordingReporter.h"
#include "TestBus.h"

namespace fw::test {
namespace {

using dbus::LogindPower;

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

qulonglong realtimeMicrosecondsNow() {
  using namespace std::chrono;
  return static_cast<qulonglong>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

class LogindPowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    bus.exportToProcess();
  }

  // logind's stand-in with the methods of scheduled shutdowns, which the
  // template lacks.
  void startLogind() {
    logind = std::make_unique<DbusMock>(
        bus, QStringList{QStringLiteral("--system"), QStringLiteral("--template"), QStringLiteral("logind")}, kLogind,
        kManagerPath);
    ASSERT_TRUE(logind->ready()) << "dbusmock's logind did not appear on the bus";
    ASSERT_TRUE(logind->addMethod(kManager, QStringLiteral("ScheduleShutdown"), QStringLiteral("st")));
    ASSERT_TRUE(logind->addMethod(kManager, QStringLiteral("CancelScheduledShutdown"), QString()));
    ASSERT_TRUE(logind->addMethod(kManager, QStringLiteral("SetWallMessage"), QStringLiteral("sb")));
  }

  bool waitForCall(const QString& method) {
    return pollUntil([&] { return logind->calledMethods().contains(method); });
  }

  MockCall callOf(const QString& method) {
    for (const MockCall& call : logind->calls())
      if (call.method == method) return call;
    return {};
  }

  TestBus bus;
  std::unique_ptr<DbusMock> logind;
  RecordingReporter reporter;
};

struct ScheduleCase {
  PowerAction action;
  const char* type;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << c.type; }

class LogindScheduleTest : public LogindPowerTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(LogindScheduleTest, SchedulesTheActionAtNowPlusTheDelayWithTheMessageAsWallMessage) {
  startLogind();
  LogindPower power(reporter);
  const qulonglong before = realtimeMicrosecondsNow();
  power.schedule(GetParam().action, 15, "Rechner wird neu gestartet! Commando vom Fernwink.");
  const qulonglong after = realtimeMicrosecondsNow();
  ASSERT_TRUE(waitForCall(QStringLiteral("ScheduleShutdown")));

  const MockCall schedule = callOf(QStringLiteral("ScheduleShutdown"));
  ASSERT_EQ(schedule.arguments.size(), 2);
  EXPECT_EQ(schedule.arguments[0].toString(), QString::fromLatin1(GetParam().type));
  const qulonglong at = schedule.arguments[1].toULongLong();
  EXPECT_GE(at, before + 15'000'000ULL);
  EXPECT_LE(at, after + 15'000'000ULL);

  // The wall message goes first, as logind reads it when it schedules.
  const QStringList methods = logind->calledMethods();
  EXPECT_EQ(methods, (QStringList{QStringLiteral("SetWallMessage"), QStringLiteral("ScheduleShutdown")}));
  const MockCall wall = callOf(QStringLiteral("SetWallMessage"));
  ASSERT_EQ(wall.arguments.size(), 2);
  EXPECT_EQ(wall.arguments[0].toString(), QStringLiteral("Rechner wird neu gestartet! Commando vom Fernwink."));
  EXPECT_TRUE(wall.arguments[1].toBool());
  spin(100);
  EXPECT_TRUE(reporter.of("failed").empty());
  EXPECT_TRUE(reporter.of("unavailable").empty());
}

INSTANTIATE_TEST_SUITE_P(Actions, LogindScheduleTest,
                         ::testing::Values(ScheduleCase{PowerAction::Restart, "reboot"},
                                           ScheduleCase{PowerAction::Shutdown, "poweroff"}));

TEST_F(LogindPowerTest, AbortCancelsTheScheduledShutdown) {
  startLogind();
  LogindPower power(reporter);
  power.schedule(PowerAction::Shutdown, 15, "x");
  power.abort();
  ASSERT_TRUE(waitForCall(QStringLiteral("CancelScheduledShutdown")));
  EXPECT_EQ(logind->calledMethods().last(), QStringLiteral("CancelScheduledShutdown"));
  EXPECT_TRUE(callOf(QStringLiteral("CancelScheduledShutdown")).arguments.isEmpty());
  EXPECT_TRUE(reporter.of("failed").empty());
}

// The program's messages are Windows-1252 bytes; logind takes UTF-8.
TEST_F(LogindPowerTest, WallMessageIsUtf8) {
  startLogind();
  LogindPower power(reporter);
  power.schedule(PowerAction::Restart, 15, "Tsch\xFC\xDF");
  ASSERT_TRUE(waitForCall(QStringLiteral("SetWallMessage")));
  EXPECT_EQ(callOf(QStringLiteral("SetWallMessage")).arguments.value(0).toString(), QStringLiteral(u"Tschüß"));
}

TEST_F(LogindPowerTest, RefusalIsReportedWithTheErrorText) {
  startLogind();
  ASSERT_TRUE(logind->addMethod(
      kManager, QStringLiteral("ScheduleShutdown"), QStringLiteral("st"),
      QStringLiteral("raise dbus.exceptions.DBusException('Permission denied by policy', "
                     "name='org.freedesktop.DBus.Error.AccessDenied')")));
  LogindPower power(reporter);
  power.schedule(PowerAction::Restart, 15, "x");
  ASSERT_TRUE(pollUntil([&] { return !reporter.of("failed").empty(); }));
  const Report failed = reporter.of("failed").front();
  EXPECT_EQ(failed.service, LogindPower::kService);
  EXPECT_NE(failed.text.find("org.freedesktop.DBus.Error.AccessDenied"), std::string::npos) << failed.text;
  EXPECT_NE(failed.text.find("Permission denied by policy"), std::string::npos) << failed.text;
  EXPECT_TRUE(reporter.of("unavailable").empty());
}

// logind's words are UTF-8; the report is one message in one encoding,
// the German sentence first and the bus's text quoted after it.
TEST_F(LogindPowerTest, TheRefusalsTextIsQuotedInTheMessagesEncoding) {
  const struct {
    const char* what;
    const char* python;  // the message the refusal carries, as Python source
    std::string text;    // the report's bytes
  } cases[] = {
      {"quotes the code page holds", "Not allowed: \\u201corg.x\\u201d",
       "ScheduleShutdown schlug fehl (Systemmeldung: \"org.freedesktop.DBus.Error.AccessDenied: "
       "Not allowed: \x93org.x\x94\")"},
      {"letters beyond it", "\\u041e\\u0442\\u043a\\u0430\\u0437",
       "ScheduleShutdown schlug fehl (Systemmeldung: \"org.freedesktop.DBus.Error.AccessDenied: "
       "Отказ\")"},
  };
  startLogind();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(logind->addMethod(kManager, QStringLiteral("ScheduleShutdown"), QStringLiteral("st"),
                                  QStringLiteral("raise dbus.exceptions.DBusException(u'%1', "
                                                 "name='org.freedesktop.DBus.Error.AccessDenied')")
                                      .arg(QLatin1String(c.python))));
    reporter.reports.clear();
    LogindPower power(reporter);
    power.schedule(PowerAction::Restart, 15, "x");
    ASSERT_TRUE(pollUntil([&] { return !reporter.of("failed").empty(); }));
    EXPECT_EQ(reporter.of("failed").front().text, c.text);
  }
}

TEST_F(LogindPowerTest, NoLogindIsToldOnceThenEachCallFails) {
  LogindPower power(reporter);
  power.schedule(PowerAction::Restart, 15, "x");
  power.abort();
  // SetWallMessage, ScheduleShutdown, CancelScheduledShutdown.
  ASSERT_TRUE(pollUntil([&] { return reporter.of("unavailable").size() + reporter.of("failed").size() == 3; }));
  ASSERT_EQ(reporter.of("unavailable").size(), 1u);
  EXPECT_NE(reporter.of("unavailable").front().text.find("org.freedesktop.DBus.Error.ServiceUnknown"),
            std::string::npos)
      << reporter.of("unavailable").front().text;
  EXPECT_NE(reporter.of("failed").back().text.find("CancelScheduledShutdown"), std::string::npos);
}

TEST_F(LogindPowerTest, NoSystemBusIsToldOnce) {
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", deadBusAddress().toUtf8());
  LogindPower power(reporter);
  power.schedule(PowerAction::Shutdown, 15, "x");
  power.abort();
  ASSERT_EQ(reporter.of("unavailable").size(), 1u);
  EXPECT_EQ(reporter.of("unavailable").front().service, LogindPower::kService);
  EXPECT_NE(reporter.of("unavailable").front().text.find("fernwink-no-bus"), std::string::npos)
      << reporter.of("unavailable").front().text;
  EXPECT_EQ(reporter.of("failed").size(), 2u);
  EXPECT_TRUE(reporter.of("using").empty());
}

}  // namespace
}  // namespace fw::test
