// The update check as the user meets it: the program's menu command on the
// real HTTP client, against a server on loopback started by the test, with
// the messages the user reads.
#include <gtest/gtest.h>

#include <memory>

#include "HttpTestServer.h"
#include "ReportLog.h"
#include "app/Program.h"
#include "fake/ActionStandIns.h"
#include "fake/FakeSerialPort.h"
#include "fake/MemoryFiles.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingAutostart.h"
#include "fake/RecordingDialogs.h"
#include "fake/RecordingTray.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"
#include "qt/QtHttp.h"
#include "qt/QtTimerService.h"

namespace fw {
namespace {

const char* const kCurrent = "box \"Sie haben die aktuellste Version.\rKein Update notwendig.\"";
const char* const kNoConnection = "box \"Es konnte keine Verbindung zum Server hergestellt werden.\"";
const char* const kNewer =
    "box \"Es gibt eine neuere Version vom Fernwink!\rGehen sie auf http://fernwink.invalid/ um die "
    "neuste Version downzuloaden!\"";

struct UpdateCheck : ::testing::Test {
  fake::Transcript transcript;
  fake::VirtualClock unusedClock;
  fake::RecordingDialogs dialogs{transcript, unusedClock};
  qt::QtTimerService timers;
  fake::FakeSerialPort serial{transcript};
  fake::RecordingTray tray{transcript};
  fake::RecordingApplication application{transcript};
  fake::MemoryFiles files;
  fake::ActionStandIns actions{transcript, [](const std::string&) { return false; }};
  fake::RecordingAutostart autostart{transcript};
  test::ReportLog reporter;
  qt::QtHttp http{reporter};
  test::HttpTestServer server;
  std::unique_ptr<Program> program;

  // Runs the menu command against a host and returns the box it showed.
  std::string check(const std::string& host) {
    Environment env{"/prog", "/prog/fernwink", {}};
    env.updateHost = host;
    program = std::make_unique<Program>(
        Ports{timers, dialogs, files, serial, tray, application, actions.ports(), ShellPorts{autostart, http}}, env);
    program->start();
    performClick(program->form1().AufUpdateberprfen1);
    return transcript.lines().back().raw;
  }
  std::string local() const { return "127.0.0.1:" + std::to_string(server.port()); }
};

TEST_F(UpdateCheck, TheServersAnswerDecidesTheMessage) {
  ASSERT_TRUE(server.listening());
  struct Case {
    test::HttpAnswer answer;
    const char* box;
    std::string listed;
  } cases[] = {
      {test::HttpAnswer::ok("2.1"), kCurrent, "2.1"},
      {test::HttpAnswer::ok("2.1\r\n"), kNewer, "2.1\r\n"},
      {test::HttpAnswer::ok("1.0"), kNewer, "1.0"},
      {test::HttpAnswer::ok("<html><body>2.1</body></html>"), kNewer, "<html><body>2.1</body></html>"},
      {test::HttpAnswer::status(404, "Not Found", "2.1"), kNoConnection, ""},
      {test::HttpAnswer::status(302, "Found", "2.1", "Location: /elsewhere\r\n"), kNoConnection, ""},
      {test::HttpAnswer::ok(""), kNoConnection, ""},
  };
  server.answer("/elsewhere", test::HttpAnswer::ok("2.1"));
  for (auto& c : cases) {
    server.answer("/fernwinkupdate.php", c.answer);
    EXPECT_EQ(check(local()), c.box) << c.listed;
    const auto& items = program->form1().ListBox5.items();
    EXPECT_EQ(items.empty() ? std::string() : items.front(), c.listed);
  }
  // The redirect was not followed.
  for (const auto& head : server.requests()) EXPECT_FALSE(head.startsWith("GET /elsewhere")) << head.constData();
}

TEST_F(UpdateCheck, NoServerOrOneThatNeverAnswersGivesTheConnectionMessage) {
  ASSERT_TRUE(server.listening());
  server.answer("/fernwinkupdate.php", test::HttpAnswer::never());
  EXPECT_EQ(check(local()), kNoConnection);
  EXPECT_EQ(check("127.0.0.1:1"), kNoConnection);
}

}  // namespace
}  // namespace fw
