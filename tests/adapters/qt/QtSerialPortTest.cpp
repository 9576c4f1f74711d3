#include "qt/QtSerialPort.h"
#include "serial/ReceiveQueue.h"
#include "serial/WarningBurst.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "EventLoop.h"
#include "OneLanguage.h"
#include "PseudoTerminal.h"  // the simulated phone's
#include "platform/OpenRefusal.h"

namespace fw::qt {
namespace {

using test::spin;
using test::spinUntil;

std::string concat(const std::vector<std::string>& parts) {
  std::string all;
  for (const auto& p : parts) all += p;
  return all;
}

struct SerialFixture : ::testing::Test {
  phonesim::PseudoTerminal phone;
  QtSerialPort port;
  std::vector<std::string> chunks;
  // Chunks and losses in the order the core would see them.
  std::vector<std::string> events;

  void SetUp() override {
        port.onReceived = [this](const std::string& chunk) {
      chunks.push_back(chunk);
      events.push_back("rx " + chunk);
    };
    port.onLost = [this](const std::string& reason) { events.push_back("lost " + reason); };
    port.onDataLost = [this](const std::string& reason) { events.push_back("data lost " + reason); };
    std::string reason;
    ASSERT_TRUE(port.open(phone.devicePath(), reason)) << reason;
  }

  size_t received() const { return concat(chunks).size(); }
  size_t dataLosses() const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                             [](const std::string& e) { return e.rfind("data lost ", 0) == 0; }));
  }
};

TEST_F(SerialFixture, OpensTheDeviceAt115200EightNoneOneWithoutFlowControl) {
  termios t{};
  ASSERT_EQ(tcgetattr(phone.slave(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B115200);
  EXPECT_EQ(cfgetispeed(&t), B115200);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u);
  EXPECT_TRUE(port.isOpen());
}

TEST_F(SerialFixture, WrittenBytesArriveAtThePhone) {
  port.write("AT+CMER=3,1,0,0,0\r");
  std::string got;
  EXPECT_TRUE(spinUntil([&] {
    got += phone.readAvailable();
    return got.size() >= 18;
  }));
  EXPECT_EQ(got, "AT+CMER=3,1,0,0,0\r");
}

TEST_F(SerialFixture, CompleteLinesArriveWholeAndInOrder) {
  const std::vector<std::string> sent = {"\r\n+CKEV: 5,1\r\n", "\r\n+CKEV: 5,0\r\n", "AT+CMER=3,1,0,0,0\r",
                                         "\r\nOK\r\n"};
  for (const auto& s : sent) {
    EXPECT_TRUE(phone.send(s));
    spin(20);
  }
  EXPECT_TRUE(spinUntil([&] { return received() >= concat(sent).size(); }));
  EXPECT_EQ(chunks, sent);
}

// A line the OS hands over in pieces reaches the core as one chunk, unless
// its rest is later than the hold-back.
struct HoldBackCase {
  const char* name;
  std::vector<std::string> parts;
  int gapMs;
  std::vector<std::string> expected;
};

TEST_F(SerialFixture, AnUnfinishedLineWaitsForItsRest) {
  const int late = QtSerialPort::kLineTailWaitMs * 5;
  const std::vector<HoldBackCase> cases = {
      {"cut before the comma", {"+CKEV: 5", ",0\r\n"}, 5, {"+CKEV: 5,0\r\n"}},
      {"cut after the comma", {"+CKEV: 5,", "0\r\n"}, 5, {"+CKEV: 5,0\r\n"}},
      {"cut in three", {"+CK", "EV: 1", "2,1\r\n"}, 3, {"+CKEV: 12,1\r\n"}},
      {"complete line goes ahead", {"+CKEV: 5,1\r\n+CKEV: 5", ",0\r\n"}, 5, {"+CKEV: 5,1\r\n", "+CKEV: 5,0\r\n"}},
      {"rest too late", {"+CKEV: 5", ",0\r\n"}, late, {"+CKEV: 5", ",0\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chunks.clear();
    for (size_t i = 0; i < c.parts.size(); ++i) {
      if (i > 0) spin(c.gapMs);
      EXPECT_TRUE(phone.send(c.parts[i]));
    }
    EXPECT_TRUE(spinUntil([&] { return received() >= concat(c.parts).size(); }));
    spin(QtSerialPort::kLineTailWaitMs * 2);
    EXPECT_EQ(chunks, c.expected);
  }
}

// The wait belongs to each line: a line that begins right after another
// one ends gets its own time, however long the tail before it waited.
// The gaps are real time: a trial whose first gap came out as long as the
// wait itself (a busy machine) proves nothing and is made again.
TEST_F(SerialFixture, ALineStartingAfterAWaitingTailGetsItsOwnWait) {
  int valid = 0;
  for (int trial = 0; trial < 20 && valid < 5; ++trial) {
    SCOPED_TRACE(trial);
    chunks.clear();
    const std::size_t lossesBefore = dataLosses();
    QElapsedTimer gap;
    EXPECT_TRUE(phone.send("+CK"));
    gap.start();
    spin(20);
    EXPECT_TRUE(phone.send("EV: 1,1\r\n+CKEV: 1,"));
    const qint64 firstGap = gap.restart();
    spin(20);
    EXPECT_TRUE(phone.send("0\r\n"));
    const qint64 secondGap = gap.elapsed();
    EXPECT_TRUE(spinUntil([&] { return received() >= 24; }));
    spin(QtSerialPort::kLineTailWaitMs * 2);
    if (firstGap >= QtSerialPort::kLineTailWaitMs - 2 || secondGap >= QtSerialPort::kLineTailWaitMs - 2) continue;
    ++valid;
    // Counted from the first tail, the second line's wait would have ended
    // before its rest came: 20 + 20 ms against 30.
    EXPECT_EQ(chunks, (std::vector<std::string>{"+CKEV: 1,1\r\n", "+CKEV: 1,0\r\n"}));
    EXPECT_EQ(dataLosses(), lossesBefore);
  }
  EXPECT_EQ(valid, 5) << "the machine was too busy for the gaps of this test";
}

TEST_F(SerialFixture, ALineTricklingInByteByByteArrivesWhole) {
  const std::string line = "+CKEV: 5,0\r\n";
  for (char c : line.substr(0, line.size() - 2)) {
    EXPECT_TRUE(phone.send(std::string(1, c)));
    spin(QtSerialPort::kLineTailWaitMs / 2);
  }
  EXPECT_TRUE(phone.send("\r\n"));
  EXPECT_TRUE(spinUntil([&] { return received() >= line.size(); }));
  EXPECT_EQ(chunks, std::vector<std::string>{line});
  EXPECT_EQ(dataLosses(), 0u);
}

// A line that never ends is handed on within its limit, and the core hears
// that a release may be lost with it.
TEST_F(SerialFixture, ALineThatNeverEndsIsCutWithinItsLimitAndToldAsDataLost) {
  QElapsedTimer clock;
  clock.start();
  qint64 firstAt = -1;
  port.onReceived = [&](const std::string& chunk) {
    if (firstAt < 0) firstAt = clock.elapsed();
    chunks.push_back(chunk);
    events.push_back("rx " + chunk);
  };
  std::string sent;
  while (clock.elapsed() < QtSerialPort::kLineTailLimitMs * 5 / 2) {
    EXPECT_TRUE(phone.send("+"));
    sent += "+";
    spin(5);
  }
  EXPECT_TRUE(spinUntil([&] { return received() >= sent.size(); }));
  EXPECT_GE(chunks.size(), 2u);
  EXPECT_GE(firstAt, QtSerialPort::kLineTailLimitMs - 5);
  EXPECT_LT(firstAt, QtSerialPort::kLineTailLimitMs * 2);
  // Each cut chunk is followed by the loss.
  for (size_t i = 0; i + 1 < events.size(); ++i) {
    if (events[i].rfind("rx ", 0) == 0) {
      EXPECT_EQ(events[i + 1].rfind("data lost ", 0), 0u) << i;
    }
  }
}

// The adapter's warnings of cut lines, as they go to standard error.
std::vector<std::string>* cutWarnings = nullptr;

void recordCutWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (cutWarnings && message.contains(QLatin1String("unvollst"))) cutWarnings->push_back(message.toStdString());
}

// Noise on the line: each burst of more than a line's limit is cut at once,
// about 50 times a second. Standard error hears of the first cut at once,
// then of the rest once a second with their count, the last count when
// the noise is over; every cut still lets go of the keys.
TEST_F(SerialFixture, ANoisyLineIsToldOnceABurstWithTheCountOfItsCuts) {
  std::vector<std::string> warnings;
  cutWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(recordCutWarning);
  const std::string noise(QtSerialPort::kLineTailLimitBytes + 1, '+');
  QElapsedTimer clock;
  clock.start();
  size_t sent = 0;
  while (clock.elapsed() < 2200) {
    EXPECT_TRUE(phone.send(noise));
    sent += noise.size();
    spin(20);
  }
  EXPECT_TRUE(spinUntil([&] { return received() >= sent; }));
  spin(serial::WarningBurst::kPeriodMs + 200);
  qInstallMessageHandler(previous);
  cutWarnings = nullptr;

  const size_t cuts = dataLosses();
  EXPECT_GE(cuts, 40u);
  ASSERT_GE(warnings.size(), 2u);
  EXPECT_LE(warnings.size(), 5u);
  EXPECT_NE(warnings.front().find("eine Zeile blieb nach"), std::string::npos) << warnings.front();
  size_t counted = 1;
  for (size_t i = 1; i < warnings.size(); ++i) {
    const auto at = warnings[i].find(": ");
    ASSERT_NE(at, std::string::npos) << warnings[i];
    counted += std::stoul(warnings[i].substr(at + 2));
    EXPECT_NE(warnings[i].find(" weitere solche Zeile"), std::string::npos) << warnings[i];
  }
  EXPECT_EQ(counted, cuts);
}

// Noise behind a box that a key opened: every cut lets go at once, inside
// the box, and of the news of lost data one waits; after the box it comes
// once, after the noise. A hang-up then lets go at once too.
TEST_F(SerialFixture, NoiseAndAHangUpBehindABoxLetGoAtOnceAndOneDataLossWaits) {
  const std::string noise(QtSerialPort::kLineTailLimitBytes + 1, '+');
  int lettingGoInBox = 0;
  bool inBox = false;
  port.onLossPending = [&] {
    events.push_back("let go");
    lettingGoInBox += inBox;
  };
  port.onReceived = [&](const std::string& chunk) {
    chunks.push_back(chunk);
    events.push_back("rx " + chunk);
    if (chunk != "box\r\n") return;
    inBox = true;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
      EXPECT_TRUE(phone.send(noise));
      spin(20);
    }
    phone.closeMaster();
    spin(200);
    inBox = false;
    events.push_back("box closes");
  };
  EXPECT_TRUE(phone.send("box\r\n"));
  ASSERT_TRUE(spinUntil([&] { return std::find(events.begin(), events.end(), "box closes") != events.end(); }));
  ASSERT_TRUE(spinUntil([&] { return events.back().rfind("lost ", 0) == 0; }));
  const auto closes = std::find(events.begin(), events.end(), "box closes");
  EXPECT_GE(lettingGoInBox, 20) << "not every cut let go inside the box";
  EXPECT_EQ(std::count(events.begin(), closes, std::string("let go")), lettingGoInBox);
  EXPECT_EQ(dataLosses(), 1u);
  // The news after the noise it stands for, the loss last.
  ASSERT_GE(events.end() - closes, 3);
  EXPECT_EQ(events.end()[-2].rfind("data lost ", 0), 0u) << events.end()[-2];
  EXPECT_EQ(events.end()[-3].rfind("rx +", 0), 0u) << events.end()[-3];
}

TEST_F(SerialFixture, ALineLongerThanItsLimitIsCutAtOnce) {
  const std::string noise(QtSerialPort::kLineTailLimitBytes + 1, '+');
  EXPECT_TRUE(phone.send(noise));
  EXPECT_TRUE(spinUntil([&] { return received() >= noise.size(); }, QtSerialPort::kLineTailLimitMs / 2));
  EXPECT_EQ(concat(chunks), noise);
  EXPECT_EQ(dataLosses(), 1u);
}

// Only a cut key line can have lost a release.
TEST_F(SerialFixture, ACutKeyLineIsToldAsDataLostAfterItsChunk) {
  const int late = QtSerialPort::kLineTailWaitMs * 5;
  EXPECT_TRUE(phone.send("\r\nOK"));
  spin(late);
  EXPECT_TRUE(phone.send("\r\n+CKEV: 5,"));
  spin(late);
  EXPECT_TRUE(phone.send("0\r\n"));
  EXPECT_TRUE(spinUntil([&] { return received() >= 18; }));
  spin(QtSerialPort::kLineTailWaitMs * 2);
  EXPECT_EQ(events, (std::vector<std::string>{"rx \r\n", "rx OK", "rx \r\n", "rx +CKEV: 5,",
                                              "data lost eine empfangene Zeile blieb unvollst\xE4ndig", "rx 0\r\n"}));
}

TEST_F(SerialFixture, AnUnfinishedLineAloneIsDeliveredAfterTheHoldBack) {
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(phone.send("OK"));
  ASSERT_TRUE(spinUntil([&] { return !chunks.empty(); }));
  const qint64 waited = clock.elapsed();
  EXPECT_EQ(chunks, std::vector<std::string>{"OK"});
  EXPECT_GE(waited, QtSerialPort::kLineTailWaitMs - 2);
  EXPECT_LT(waited, 1000);
}

// A handler that opens a modal box runs a nested event loop; what arrives
// meanwhile, and the end of the hold-back of the line it cut, must wait
// until the handler has returned.
TEST_F(SerialFixture, DataArrivingDuringANestedLoopWaitsForTheHandler) {
  int depth = 0;
  int deepest = 0;
  size_t seenInsideBox = 0;
  port.onReceived = [&](const std::string& chunk) {
    ++depth;
    deepest = std::max(deepest, depth);
    chunks.push_back(chunk);
    if (chunks.size() == 1) {
      QTimer::singleShot(10, [&] { EXPECT_TRUE(phone.send(",0\r\n")); });
      QTimer::singleShot(50, [&] { EXPECT_TRUE(phone.send("+CKEV: 6,1\r\n")); });
      QEventLoop box;
      QTimer::singleShot(100, &box, &QEventLoop::quit);
      box.exec();
      seenInsideBox = chunks.size();
    }
    --depth;
  };
  EXPECT_TRUE(phone.send("+CKEV: 5,1\r\n+CKEV: 5"));
  EXPECT_TRUE(spinUntil([&] { return chunks.size() >= 3; }));
  spin(QtSerialPort::kLineTailWaitMs * 2);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(seenInsideBox, 1u);
  EXPECT_EQ(chunks, (std::vector<std::string>{"+CKEV: 5,1\r\n", "+CKEV: 5,0\r\n", "+CKEV: 6,1\r\n"}));
}

// A handler showing a box for long while the phone floods the line: what
// waits is bounded, the oldest lines go, the core hears of the loss before
// the newest lines, and the backlog is handed on over several turns of the
// event loop.
TEST_F(SerialFixture, AFloodDuringABoxIsBoundedAndDropsTheOldestLines) {
  std::string sent;
  std::string outbox;
  int line = 0;
  auto flood = [&] {
    while (outbox.size() < 4096) {
      char text[32];
      const int n = std::snprintf(text, sizeof text, "+CKEV: %07d,1\r\n", line++);
      outbox.append(text, static_cast<size_t>(n));
    }
    const ssize_t took = ::write(phone.master(), outbox.data(), outbox.size());
    if (took <= 0) return;
    sent.append(outbox, 0, static_cast<size_t>(took));
    outbox.erase(0, static_cast<size_t>(took));
  };
  std::vector<std::string> afterBox;
  int turns = 0;
  int turnsDuringBacklog = -1;
  bool boxShown = false;
  port.onReceived = [&](const std::string& chunk) {
    events.push_back("rx " + chunk);
    if (!boxShown) {
      boxShown = true;
      QTimer phoneSide;
      QObject::connect(&phoneSide, &QTimer::timeout, flood);
      phoneSide.start(1);
      QEventLoop box;
      QTimer::singleShot(1500, &box, &QEventLoop::quit);
      box.exec();
      phoneSide.stop();
      // Only the line that a full line buffer cut goes out whole, as the
      // port takes it in; what was never sent stays unsent. The reader
      // runs only in an event loop: without one a full buffer never drains.
      std::string rest = sent.empty() || sent.back() == '\n' ? std::string() : outbox.substr(0, outbox.find('\n') + 1);
      outbox.clear();
      QElapsedTimer clock;
      clock.start();
      while (!rest.empty() && clock.elapsed() < 5000) {
        const ssize_t took = ::write(phone.master(), rest.data(), rest.size());
        if (took > 0) {
          sent.append(rest, 0, static_cast<size_t>(took));
          rest.erase(0, static_cast<size_t>(took));
        } else {
          spin(5);
        }
      }
      turnsDuringBacklog = turns;
      return;
    }
    afterBox.push_back(chunk);
  };
  QTimer turnCounter;
  QObject::connect(&turnCounter, &QTimer::timeout, [&] { ++turns; });
  turnCounter.start(0);
  EXPECT_TRUE(phone.send("\r\nOK\r\n"));
  ASSERT_TRUE(spinUntil([&] { return boxShown && turnsDuringBacklog >= 0; }, 5000));
  const std::string last = sent.substr(sent.rfind("+CKEV: "));
  EXPECT_TRUE(spinUntil([&] { return concat(afterBox).find(last) != std::string::npos; }, 10000));
  const int backlogTurns = turns - turnsDuringBacklog;
  turnCounter.stop();
  const std::string got = concat(afterBox);
  EXPECT_GT(sent.size(), 4 * serial::ReceiveQueue::kMaxWaitingBytes);
  EXPECT_LT(got.size(), serial::ReceiveQueue::kMaxWaitingBytes + QtSerialPort::kReadBufferBytes + 64 * 1024);
  // Whole lines, in order, ending with the newest.
  EXPECT_EQ(got.size() % 18, 0u);
  EXPECT_EQ(got.rfind(last), got.size() - last.size());
  EXPECT_EQ(sent.find(got), sent.size() - got.size());
  // The loss comes right after the box's chunk, before the lines left.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[1].rfind("data lost ", 0), 0u) << events[1];
  EXPECT_EQ(dataLosses(), 1u);
  EXPECT_GT(backlogTurns, 3);
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

TEST_F(SerialFixture, AHangUpClosesThePortAndIsToldOnceAfterTheDataBeforeIt) {
  EXPECT_TRUE(phone.send("+CKEV: 5"));
  spin(5);
  const double cpuBefore = cpuSeconds();
  phone.closeMaster();
  spin(500);
  const double cpuUsed = cpuSeconds() - cpuBefore;
  EXPECT_FALSE(port.isOpen());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "rx +CKEV: 5");
  EXPECT_EQ(events[1].rfind("lost " + phone.devicePath() + ": Lesefehler (Systemmeldung: \"", 0), 0u) << events[1];
  EXPECT_EQ(one_language::englishWordsIn(events[1].substr(5)), std::vector<std::string>{}) << events[1];
  // A port left open after a hang-up reports its error in a busy loop.
  EXPECT_LT(cpuUsed, 0.25);
}

TEST_F(SerialFixture, WritingToAClosedPortDoesNothing) {
  port.close();
  EXPECT_FALSE(port.isOpen());
  port.write("AT+CMER=0,0,0,0,0\r");
  spin(20);
  EXPECT_EQ(phone.readAvailable(), "");
  phone.closeMaster();
  spin(50);
  EXPECT_TRUE(events.empty());
}

TEST_F(SerialFixture, ReopensAfterAClose) {
  port.close();
  std::string reason;
  ASSERT_TRUE(port.open(phone.devicePath(), reason)) << reason;
  EXPECT_TRUE(phone.send("OK\r\n"));
  EXPECT_TRUE(spinUntil([&] { return received() >= 4; }));
  EXPECT_EQ(chunks, std::vector<std::string>{"OK\r\n"});
}

// The open on the loop's thread and the one that waits for the device on
// a worker first give the same result and the same reasons.
enum class Way { open, openAsync };

const char* nameOf(Way way) { return way == Way::open ? "open" : "openAsync"; }

// "opened", or the reason the open of `name` was refused.
std::string openBy(QtSerialPort& port, const std::string& name, Way way) {
  std::string reason;
  bool opened = false;
  if (way == Way::open) {
    opened = port.open(name, reason);
  } else {
    bool done = false;
    port.openAsync(name, [&](bool ok, const std::string& why) {
      done = true;
      opened = ok;
      reason = why;
    });
    if (!spinUntil([&] { return done; }, 5000)) return "no answer";
  }
  return opened ? "opened" : reason;
}

TEST(QtSerialPortOpen, FailsForMissingOrUnselectedDevicesWithTheReason) {
  const std::string missing = "Ger\xE4t nicht vorhanden (Systemmeldung: \"No such file or directory\")";
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {"", "kein Port gew\xE4hlt"},
      {"/dev/fernwink-no-such-device", noDeviceReason(missing)},
      {"fernwink-no-such-port", noDeviceReason(missing)},
      {"/dev", "vom System abgelehnt (Systemmeldung: \"Is a directory\")"},
  };
  for (const Way way : {Way::open, Way::openAsync})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(way)) + " " + c.name);
      QtSerialPort port;
      const std::string reason = openBy(port, c.name, way);
      EXPECT_EQ(reason, c.reason);
      EXPECT_EQ(one_language::englishWordsIn(readOpenRefusal(reason).text), std::vector<std::string>{});
      EXPECT_FALSE(port.isOpen());
      port.write("AT\r");
    }
}

// What an open of `path` gives a user who is not root (the tests run as
// root, whom no file mode stops): "opened", or the reason it was refused.
std::string openedAsNobody(const std::string& path, Way way) {
  constexpr uid_t kNobody = 65534;
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string said = "cannot become nobody";
    if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
      QtSerialPort port;
      said = openBy(port, path, way);
    }
    const ssize_t written = ::write(pipe[1], said.data(), said.size());
    ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string heard;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) heard.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the child failed: " + heard;
  return heard;
}

// Refused, the reason names the group that owns the device and how to
// join it.
TEST(QtSerialPortOpen, ADeviceTheUserMayNotOpenGivesPermissionDeniedAndItsGroup) {
  const struct {
    mode_t mode;
    bool opens;
  } cases[] = {{0666, true}, {0000, false}};
  for (const Way way : {Way::open, Way::openAsync})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(way)) + " " + std::to_string(c.mode));
      phonesim::PseudoTerminal phone;
      ASSERT_EQ(::fchmod(phone.slave(), c.mode), 0);
      struct stat status {};
      ASSERT_EQ(::fstat(phone.slave(), &status), 0);
      const struct group* owner = ::getgrgid(status.st_gid);
      ASSERT_NE(owner, nullptr);
      const std::string group = owner->gr_name;
      EXPECT_EQ(openedAsNobody(phone.devicePath(), way),
                c.opens ? "opened"
                        : noPermissionReason(group, "keine Berechtigung: nur Mitglieder der Gruppe " + group +
                                                        " d\xFCrfen es \xF6" "ffnen (sudo adduser $USER " + group +
                                                        ", danach neu anmelden) (Systemmeldung: "
                                                        "\"Permission denied\")"));
    }
}

// The device's lock file (in /var/lock) keeps a second opener out, even in
// the same program.
TEST(QtSerialPortOpen, ADeviceLockedByAnotherOpenerIsBusy) {
  for (const Way way : {Way::open, Way::openAsync}) {
    SCOPED_TRACE(nameOf(way));
    phonesim::PseudoTerminal phone;
    QtSerialPort first;
    QtSerialPort second;
    ASSERT_EQ(openBy(first, phone.devicePath(), Way::open), "opened");
    const std::string busy = openBy(second, phone.devicePath(), way);
    EXPECT_EQ(busy, "von einem anderen Programm belegt (Sperrdatei in /var/lock)");
    EXPECT_EQ(one_language::englishWordsIn(busy), std::vector<std::string>{});
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(first.isOpen());
    first.close();
    EXPECT_EQ(openBy(second, phone.devicePath(), way), "opened");
  }
}

// A device's exclusive mode outlives a holder that is killed, and then
// keeps every later opener but root out while any other program still
// holds the device: the port never leaves it set. Its lock on the device
// is one that ends with the holder.
bool exclusive(int fd) {
  int on = -1;
  return ::ioctl(fd, TIOCGEXCL, &on) == 0 && on != 0;
}

// 0 when a lock of the device could be taken now (and it is given back),
// else the errno.
int deviceLockRefusal(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

TEST(QtSerialPortOpen, AnOpenPortLocksTheDeviceButLeavesItOpenToOtherPrograms) {
  for (const Way way : {Way::open, Way::openAsync}) {
    SCOPED_TRACE(nameOf(way));
    phonesim::PseudoTerminal phone;
    QtSerialPort port;
    ASSERT_EQ(openBy(port, phone.devicePath(), way), "opened");
    EXPECT_FALSE(exclusive(phone.slave()));
    EXPECT_EQ(deviceLockRefusal(phone.devicePath()), EWOULDBLOCK);
    port.close();
    EXPECT_FALSE(exclusive(phone.slave()));
    EXPECT_EQ(deviceLockRefusal(phone.devicePath()), 0);
  }
}

// Another program's lock on the device (another Fernwink's, whatever its
// lock file says) makes the device busy, and the refused open leaves
// nothing behind.
TEST(QtSerialPortOpen, ADeviceThatAnotherProgramHasLockedIsBusy) {
  for (const Way way : {Way::open, Way::openAsync}) {
    SCOPED_TRACE(nameOf(way));
    phonesim::PseudoTerminal phone;
    const int holder = ::open(phone.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    QtSerialPort port;
    EXPECT_EQ(openBy(port, phone.devicePath(), way), "von einem anderen Programm belegt (Sperre auf dem Ger\xE4t)");
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(exclusive(phone.slave()));
    ::close(holder);
    EXPECT_EQ(openBy(port, phone.devicePath(), way), "opened");
  }
}

// A port opened as a user who is not root, in a process of its own that
// says what its open gave and then holds the port until it is let go (and
// closes it) or killed.
struct NobodysPort {
  pid_t pid = -1;
  std::string said;
  int release = -1;

  NobodysPort(const std::string& path, Way way) {
    constexpr uid_t kNobody = 65534;
    int answer[2], hold[2];
    if (::pipe(answer) != 0) return;
    if (::pipe(hold) != 0) {
      ::close(answer[0]);
      ::close(answer[1]);
      return;
    }
    pid = ::fork();
    if (pid == 0) {
      ::close(answer[0]);
      ::close(hold[1]);
      std::string result = "cannot become nobody";
      std::optional<QtSerialPort> port;
      if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)
        result = openBy(port.emplace(), path, way);
      result += "\n";
      if (::write(answer[1], result.data(), result.size()) != static_cast<ssize_t>(result.size())) ::_exit(1);
      char c;
      while (::read(hold[0], &c, 1) > 0) {
      }
      port.reset();
      ::_exit(0);
    }
    ::close(answer[1]);
    ::close(hold[0]);
    release = hold[1];
    char c;
    while (pid > 0 && ::read(answer[0], &c, 1) == 1 && c != '\n') said += c;
    ::close(answer[0]);
  }
  ~NobodysPort() { letGo(); }
  NobodysPort(const NobodysPort&) = delete;
  NobodysPort& operator=(const NobodysPort&) = delete;

  // The port closes as at a program's end.
  void letGo() {
    if (release >= 0) ::close(release);
    release = -1;
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
  // No time to close anything.
  void killHard() {
    if (pid > 0) ::kill(pid, SIGKILL);
    letGo();
  }
};

// The phone's pseudo-terminal stays open on its own side, as an rfcomm
// device stays open in `rfcomm connect` or a terminal: killing the port's
// holder does not end the device.
TEST(QtSerialPortOpen, AsAUserWhoIsNotRootAPortOpensAgainAfterItsHolderWasKilled) {
  for (const Way way : {Way::open, Way::openAsync}) {
    SCOPED_TRACE(nameOf(way));
    phonesim::PseudoTerminal phone;
    ASSERT_EQ(::fchmod(phone.slave(), 0666), 0);
    NobodysPort first(phone.devicePath(), way);
    ASSERT_EQ(first.said, "opened");
    {
      NobodysPort meanwhile(phone.devicePath(), way);
      // Refused by the lock on the device or by the lock file the first
      // holder made, whichever the second meets first.
      EXPECT_EQ(meanwhile.said.rfind("von einem anderen Programm belegt (Sperr", 0), 0u) << meanwhile.said;
    }
    first.killHard();
    EXPECT_FALSE(exclusive(phone.slave()));
    NobodysPort next(phone.devicePath(), way);
    EXPECT_EQ(next.said, "opened");
  }
}

TEST(QtSerialPortOpen, ABareNameOpensTheDeviceUnderDev) {
  for (const Way way : {Way::open, Way::openAsync}) {
    SCOPED_TRACE(nameOf(way));
    phonesim::PseudoTerminal phone;
    ASSERT_EQ(phone.devicePath().rfind("/dev/", 0), 0u);
    QtSerialPort port;
    ASSERT_EQ(openBy(port, phone.devicePath().substr(5), way), "opened");
    port.write("AT\r");
    std::string got;
    EXPECT_TRUE(spinUntil([&] {
      got += phone.readAvailable();
      return got.size() >= 3;
    }));
    EXPECT_EQ(got, "AT\r");
  }
}

struct DeviceFolder : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("fernwink-devices-" + std::to_string(::getpid()));
  phonesim::PseudoTerminal tty;
  void SetUp() override {
        std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string linkToTty(const std::string& name) {
    std::filesystem::create_symlink(tty.devicePath(), dir / name);
    return (dir / name).string();
  }
};

TEST_F(DeviceFolder, DeviceExistsOnlyForCharacterDevices) {
  std::ofstream(dir / "plain") << "x";
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {tty.devicePath(), true},           {linkToTty("rfcomm0"), true},     {(dir / "plain").string(), false},
      {dir.string(), false},             {(dir / "missing").string(), false}, {"", false},
  };
  QtSerialPort port(dir.string());
  for (const auto& c : cases) EXPECT_EQ(port.deviceExists(c.path), c.exists) << c.path;
}

TEST_F(DeviceFolder, ListsBluetoothDevicesByPathInNaturalOrder) {
  const std::string rfcomm10 = linkToTty("rfcomm10");
  const std::string rfcomm2 = linkToTty("rfcomm2");
  linkToTty("ttyFernwink");
  std::ofstream(dir / "rfcomm3") << "not a device";
  QtSerialPort port(dir.string());
  const auto ports = port.availablePorts();
  std::vector<std::string> bluetooth;
  for (const auto& p : ports)
    if (p.rfind(dir.string(), 0) == 0) bluetooth.push_back(p);
  EXPECT_EQ(bluetooth, (std::vector<std::string>{rfcomm2, rfcomm10}));
  for (const auto& p : ports) {
    EXPECT_EQ(p.front(), '/') << p;
    EXPECT_EQ(std::count(ports.begin(), ports.end(), p), 1) << p;
  }
}

}  // namespace
}  // namespace fw::qt
