#include "qt/QtHttp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

#include "EventLoop.h"
#include "HttpTestServer.h"
#include "OneLanguage.h"
#include "ReportLog.h"
#include "TrayHost.h"
#include "model/Form.h"
#include "platform/Timer.h"
#include "qt/QtTimerService.h"

namespace fw::qt {
namespace {

using test::HttpAnswer;

const std::vector<std::pair<std::string, std::string>> kHeaders = {
    {"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};

struct HttpFixture : ::testing::Test {
  test::HttpTestServer server;
  test::ReportLog reporter;
  QtHttp http{reporter};

  void SetUp() override { ASSERT_TRUE(server.listening()); }
  // Whatever went wrong is told in German, the system's words quoted.
  void TearDown() override {
    for (const std::string& line : reporter.lines)
      EXPECT_EQ(one_language::englishWordsIn(line.substr(line.find(' ') + 1)), std::vector<std::string>{}) << line;
  }
  std::string get(const QByteArray& path, int timeoutMs = 5000) {
    return http.get({server.url(path).toStdString(), kHeaders, timeoutMs});
  }
};

TEST_F(HttpFixture, TheBodyOfASuccessfulAnswerComesBackAsSent) {
  const char* bodies[] = {"2.1", "2.1\r\n", "1.0", "2.11", "<html><body>2.1</body></html>"};
  for (const char* body : bodies) {
    server.answer("/fernwinkupdate.php", HttpAnswer::ok(body));
    EXPECT_EQ(get("/fernwinkupdate.php"), body);
  }
  EXPECT_TRUE(reporter.lines.empty());
}

TEST_F(HttpFixture, TheRequestIsAPlainGetWithTheGivenHeaders) {
  server.answer("/fernwinkupdate.php", HttpAnswer::ok("2.1"));
  get("/fernwinkupdate.php");
  ASSERT_EQ(server.requests().size(), 1);
  const QByteArray head = server.requests().front();
  EXPECT_TRUE(head.startsWith("GET /fernwinkupdate.php HTTP/1.1\r\n")) << head.toStdString();
  EXPECT_EQ(test::headerOf(head, "Accept"), "text/html, */*");
  EXPECT_EQ(test::headerOf(head, "User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  EXPECT_EQ(test::headerOf(head, "Host"), "127.0.0.1:" + QByteArray::number(server.port()));
}

TEST_F(HttpFixture, AnErrorStatusOrAnEmptyBodyGivesNothing) {
  struct Case {
    HttpAnswer answer;
    std::string logged;
  };
  const Case cases[] = {
      {HttpAnswer::status(404, "Not Found", "<html>weg</html>"), "Status 404"},
      {HttpAnswer::status(500, "Internal Server Error", "kaputt"), "Status 500"},
      {HttpAnswer::ok(""), ""},
  };
  for (const Case& c : cases) {
    reporter.lines.clear();
    server.answer("/fernwinkupdate.php", c.answer);
    EXPECT_EQ(get("/fernwinkupdate.php"), "") << c.logged;
    if (c.logged.empty()) continue;
    ASSERT_EQ(reporter.lines.size(), 1u);
    EXPECT_NE(reporter.lines[0].find(c.logged), std::string::npos) << reporter.lines[0];
  }
}

TEST_F(HttpFixture, ARedirectIsNotFollowed) {
  server.answer("/fernwinkupdate.php",
                HttpAnswer::status(302, "Found", "moved", "Location: /elsewhere.php\r\n"));
  server.answer("/elsewhere.php", HttpAnswer::ok("2.1"));
  EXPECT_EQ(get("/fernwinkupdate.php"), "");
  EXPECT_EQ(server.requests().size(), 1);
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_NE(reporter.lines[0].find("Weiterleitung nach /elsewhere.php nicht befolgt"), std::string::npos) << reporter.lines[0];
  EXPECT_NE(reporter.lines[0].find("/elsewhere.php"), std::string::npos) << reporter.lines[0];
}

TEST_F(HttpFixture, NoServerOnThePortGivesNothing) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/fernwinkupdate.php";
  EXPECT_EQ(http.get({url, kHeaders, 5000}), "");
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_NE(reporter.lines[0].find("keine Antwort (Systemmeldung: \"Connection refused"), std::string::npos) << reporter.lines[0];
}

TEST_F(HttpFixture, AServerThatNeverAnswersEndsAtTheTimeOut) {
  server.answer("/fernwinkupdate.php", HttpAnswer::never());
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(get("/fernwinkupdate.php", 300), "");
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_EQ(server.requests().size(), 1);
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_NE(reporter.lines[0].find("keine Antwort innerhalb von 300 ms"), std::string::npos) << reporter.lines[0];
}

TEST_F(HttpFixture, ARequestWithoutATimeOutGetsTheDefault) {
  server.answer("/fernwinkupdate.php", HttpAnswer::never());
  EXPECT_EQ(get("/fernwinkupdate.php", 0), "");
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_NE(reporter.lines[0].find("keine Antwort innerhalb von 5000 ms"), std::string::npos) << reporter.lines[0];
}

// A longer answer is no version text either way; cut, it still reads as
// "some other version", as the whole page would.
TEST_F(HttpFixture, AnOverlongBodyIsCutAtTheCap) {
  QByteArray body(1024 * 1024, 'x');
  for (qsizetype i = 0; i < body.size(); i += 1000) body[i] = char('0' + (i / 1000) % 10);
  server.answer("/fernwinkupdate.php", HttpAnswer::ok(body));
  const std::string answer = get("/fernwinkupdate.php");
  EXPECT_EQ(answer.size(), static_cast<size_t>(QtHttp::kMaxBodyBytes));
  EXPECT_EQ(QByteArray::fromStdString(answer), body.left(QtHttp::kMaxBodyBytes));
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_NE(reporter.lines[0].find("Antwort l\xE4nger als 65536 Bytes, dort abgeschnitten"), std::string::npos) << reporter.lines[0];
}

TEST_F(HttpFixture, ABodyOfExactlyTheCapIsWhole) {
  const QByteArray body(QtHttp::kMaxBodyBytes, 'v');
  server.answer("/fernwinkupdate.php", HttpAnswer::ok(body));
  EXPECT_EQ(get("/fernwinkupdate.php"), body.toStdString());
  EXPECT_TRUE(reporter.lines.empty());
}

QByteArray fillerLine(qint64 n) { return "X-Filler-" + QByteArray::number(n) + ": " + QByteArray(400, 'h') + "\r\n"; }

QByteArray fillerLines(int count, int size) {
  QByteArray out;
  for (int i = 0; i < count; ++i) out += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(size, 'h') + "\r\n";
  return out;
}

QByteArray wholeAnswer(const QByteArray& head) {
  return "HTTP/1.1 200 OK\r\n" + head + "Content-Length: 3\r\n\r\n2.1";
}

const QByteArray kOk = "HTTP/1.1 200 OK\r\n";
const QByteArray kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Sends what it was given and then holds the connection open, silent.
HttpAnswer heldOpen(const QByteArray& bytes) {
  return HttpAnswer::endless(bytes, [](qint64) { return QByteArray(); }, 50);
}

struct Hostile {
  const char* name;
  HttpAnswer answer;
  int timeoutMs;
  const char* told;
};

// A head that never ends, or goes past the caps, is a failed check: told
// at the cap or the time-out, whichever comes first, and its connection
// closed then, so that the server cannot go on filling the client's memory.
TEST_F(HttpFixture, AHeadPastItsCapsOrTheTimeOutFailsAndItsConnectionIsClosed) {
  const Hostile cases[] = {
      {"endless header lines", HttpAnswer::endless(kOk, fillerLine), 5000, "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"one endless line", HttpAnswer::endless(kOk + "X-Long: ", [](qint64) { return QByteArray(4096, 'h'); }),
       5000, "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"endless continues", HttpAnswer::endless({}, [](qint64) { return kContinue; }), 5000,
       "Kopf der Antwort mit mehr als 1000 Zeilen"},
      {"slow header lines", HttpAnswer::endless(kOk, [](qint64 n) { return "X-" + QByteArray::number(n) + ": s\r\n"; }, 20),
       600, "keine Antwort innerhalb von 600 ms"},
      {"slow continues", HttpAnswer::endless({}, [](qint64) { return kContinue; }, 20), 600,
       "keine Antwort innerhalb von 600 ms"},
      {"one big header", heldOpen(wholeAnswer(fillerLines(1, 300 * 1024))), 5000, "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"many headers", heldOpen(wholeAnswer(fillerLines(2000, 1))), 5000, "Kopf der Antwort mit mehr als 1000 Zeilen"},
      {"many continues", heldOpen(kContinue.repeated(2000) + wholeAnswer({})), 5000, "Kopf der Antwort mit mehr als 1000 Zeilen"},
  };
  for (const Hostile& c : cases) {
    reporter.lines.clear();
    server.answer("/fernwinkupdate.php", c.answer);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(get("/fernwinkupdate.php", c.timeoutMs), "") << c.name;
    EXPECT_LT(clock.elapsed(), c.timeoutMs + 1500) << c.name;
    ASSERT_EQ(reporter.lines.size(), 1u) << c.name;
    EXPECT_NE(reporter.lines[0].find(c.told), std::string::npos) << c.name << ": " << reporter.lines[0];
    ASSERT_FALSE(server.connections().isEmpty());
    const auto seen = server.connections().back();
    EXPECT_TRUE(test::spinUntil([&] { return seen->closedByClient; }, 3000))
        << c.name << ": still open after " << seen->sent << " bytes";
    // The caps and what the sockets between hold, not what 5 s of loopback carry.
    EXPECT_LT(seen->sent, qint64{32} << 20) << c.name;
  }
}

// Heads just inside both caps, informational answers and all, are taken.
TEST_F(HttpFixture, AHeadInsideTheCapsIsTaken) {
  server.answer("/fernwinkupdate.php", HttpAnswer{kContinue.repeated(10) + wholeAnswer(fillerLines(900, 200)), false, {}, {}, 0});
  EXPECT_EQ(get("/fernwinkupdate.php"), "2.1");
  EXPECT_TRUE(reporter.lines.empty()) << reporter.lines.front();
}

// Nothing of a timed-out request outlives it: the client ends at once.
TEST_F(HttpFixture, TheClientEndsAtOnceAfterATimedOutHead) {
  server.answer("/fernwinkupdate.php", HttpAnswer::endless(kOk, fillerLine, 1));
  QElapsedTimer clock;
  {
    QtHttp client(reporter);
    EXPECT_EQ(client.get({server.url("/fernwinkupdate.php").toStdString(), kHeaders, 300}), "");
    clock.start();
  }
  EXPECT_LT(clock.elapsed(), 2000);
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_NE(reporter.lines[0].find("keine Antwort innerhalb von 300 ms"), std::string::npos) << reporter.lines[0];
}

// The wait blocks the window but not the program: its timers tick, and a
// click made meanwhile is handled once the answer is in, not during it.
TEST_F(HttpFixture, TheWaitRunsTimersAndHoldsClicksBack) {
  QPushButton button("Update");
  button.setGeometry(200, 200, 120, 40);
  button.show();
  ASSERT_TRUE(test::spinUntil([&] { return button.windowHandle()->isExposed(); }));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });

  QtTimerService service;
  Form form{"TForm1", "", 100, 100, 0};
  Timer timer(form, "Timer4", 20, service);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.start();

  QProcess xdotool;
  const QPoint centre = button.mapToGlobal(button.rect().center());
  xdotool.start("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                            "click", "1"});
  QElapsedTimer sinceClick;
  // The server answers well after the click has reached the program.
  server.answer("/fernwinkupdate.php", {HttpAnswer::ok("2.1").bytes, false, [&] {
    if (xdotool.state() != QProcess::NotRunning) return false;
    if (!sinceClick.isValid()) sinceClick.start();
    return sinceClick.elapsed() > 300 && ticks >= 3;
  }, {}, 0});
  EXPECT_EQ(get("/fernwinkupdate.php"), "2.1");
  EXPECT_EQ(xdotool.exitCode(), 0);
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(test::spinUntil([&] { return clicks == 1; }));
}

}  // namespace
}  // namespace fw::qt
