// The Win32 serial port against the simulated phone on a pseudo-terminal
// that with_phone.py maps as a COM port of the wine prefix.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "LoopPump.h"
#include "PhonePort.h"
#include "serial/LineHoldBack.h"
#include "serial/ReceiveQueue.h"
#include "serial/WarningBurst.h"
#include "windows/MessageWindow.h"
#include "windows/SerialReader.h"
#include "windows/WinSerialPort.h"

namespace fw::windows {
namespace {

using test::pumpFor;
using test::pumpUntil;

bool endsAtLineEnd(const std::string& s) { return !s.empty() && (s.back() == '\n' || s.back() == '\r'); }

struct PhoneFixture : ::testing::Test {
  MessageWindow window;
  WinSerialPort port{window};
  std::string name = test::phonePort();
  // Chunks and losses in the order the core would see them.
  std::vector<std::string> events;
  std::string bytes;

  void SetUp() override {
    ASSERT_FALSE(name.empty()) << "run by with_phone.py, which names the port in FERNWINK_TEST_PORT";
    port.onReceived = [this](const std::string& chunk) {
      events.push_back("rx " + chunk);
      bytes += chunk;
    };
    port.onLost = [this](const std::string& reason) { events.push_back("lost " + reason); };
    port.onDataLost = [this](const std::string& reason) { events.push_back("data lost " + reason); };
    std::string reason;
    ASSERT_TRUE(port.open(name, reason)) << reason;
  }

  bool receivedEnd(const std::string& end, int ms = 3000) {
    return pumpUntil([&] { return bytes.size() >= end.size() && bytes.compare(bytes.size() - end.size(), end.size(), end) == 0; },
                     ms);
  }
  // Runs of chunks that end at line ends joined: how the reads were cut
  // is the system's; where a chunk ends mid-line is ours.
  std::vector<std::string> joinedAtLineEnds() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      if (e.rfind("rx ", 0) == 0 && endsAtLineEnd(e) && !out.empty() && out.back().rfind("rx ", 0) == 0 &&
          endsAtLineEnd(out.back()))
        out.back() += e.substr(3);
      else
        out.push_back(e);
    }
    return out;
  }
  size_t count(const std::string& prefix) const {
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
  }
};

// with_phone.py set the line to 9600 with two stop bits, RTS/CTS and
// XON/XOFF before (a pty takes no other byte size or parity), and checks
// after this test that it is 115200 8N1 without flow control.
TEST_F(PhoneFixture, OpensTheLineAndTheAnswerComesIn) {
  EXPECT_TRUE(port.isOpen());
  port.write("AT\r");
  ASSERT_TRUE(receivedEnd("\r\nOK\r\n"));
  EXPECT_EQ(bytes, "\r\nOK\r\n");
  port.close();
  EXPECT_FALSE(port.isOpen());
}

TEST_F(PhoneFixture, TheHandshakesLinesGoOutAndKeyLinesComeInWhole) {
  port.write("AT+CMER=3,1,0,0,0\r");
  ASSERT_TRUE(receivedEnd(",1\r\nOK", 5000));
  pumpFor(100);
  port.write("AT+CMER=0,0,0,0,0\r");
  ASSERT_TRUE(receivedEnd("OK\r\nOK\r\n"));
  pumpFor(50);
  EXPECT_EQ(joinedAtLineEnds(),
            (std::vector<std::string>{"rx \r\nOK\r\n+CKEV: 5,1\r\n+CKEV: 5,0\r\n+CKEV: 6,0\r\n", "rx +CKEV: 7",
                                      "data lost eine empfangene Zeile blieb unvollst\xE4ndig", "rx ,1\r\n", "rx OK",
                                      "rx \r\nOK\r\n"}));
}

TEST_F(PhoneFixture, ThePhoneEndingIsToldOnceAsLostAfterWhatCameBefore) {
  port.write("AT+CMER=3,1,0,0,0\r");
  ASSERT_TRUE(pumpUntil([&] { return count("lost ") > 0; }, 8000));
  pumpFor(300);
  EXPECT_FALSE(port.isOpen());
  ASSERT_EQ(count("lost "), 1u);
  const std::string lost = events.back();
  EXPECT_EQ(lost.rfind("lost " + name + ": ", 0), 0u) << lost;
  EXPECT_GT(lost.size(), ("lost " + name + ": ").size());
  EXPECT_EQ(bytes, "\r\nOK\r\n+CKEV: 1,1\r\n+CKEV: 1,0\r\n+CKEV: 5");
  // The half line went on before the loss, cut or as it was.
  const auto half = std::find(events.begin(), events.end(), "rx +CKEV: 5");
  EXPECT_NE(half, events.end());
  port.write("AT\r");
  std::string reason;
  EXPECT_FALSE(port.open(name, reason));
  EXPECT_FALSE(reason.empty());
}

// A handler that opens a modal box runs a nested loop; what arrives
// meanwhile, and the end of the hold-back of the line it cut, wait until
// the handler has returned.
TEST_F(PhoneFixture, DataArrivingDuringANestedLoopWaitsForTheHandler) {
  int depth = 0;
  int deepest = 0;
  size_t seenInsideBox = 0;
  std::vector<std::string> chunks;
  port.onReceived = [&](const std::string& chunk) {
    ++depth;
    deepest = std::max(deepest, depth);
    chunks.push_back(chunk);
    if (chunks.size() == 1) {
      pumpFor(300);
      seenInsideBox = chunks.size();
    }
    --depth;
  };
  test::tellPhone("raw \"+CKEV: 5,1\\r\\n+CKEV: 5\"");
  test::tellPhone("wait 10");
  test::tellPhone("raw \",0\\r\\n\"");
  test::tellPhone("wait 40");
  test::tellPhone("raw \"+CKEV: 6,1\\r\\n\"");
  ASSERT_TRUE(pumpUntil([&] { return chunks.size() >= 3; }));
  pumpFor(60);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(seenInsideBox, 1u);
  EXPECT_EQ(chunks, (std::vector<std::string>{"+CKEV: 5,1\r\n", "+CKEV: 5,0\r\n", "+CKEV: 6,1\r\n"}));
  EXPECT_EQ(count("data lost "), 0u);
}

// Another adapter's work posted to the loop may show a box while more work
// waits behind it: the serial port's news come in that box's loop all the
// same.
TEST_F(PhoneFixture, DataComesWhileOtherPostedWorkRunsANestedLoop) {
  size_t seenInsideBox = 0;
  bool boxDone = false;
  window.post([&] {
    test::tellPhone("raw \"+CKEV: 5,1\\r\\n\"");
    pumpUntil([&] { return !events.empty(); }, 1500);
    seenInsideBox = events.size();
    boxDone = true;
  });
  window.post([] {});
  ASSERT_TRUE(pumpUntil([&] { return boxDone; }));
  EXPECT_EQ(seenInsideBox, 1u);
  EXPECT_EQ(events, std::vector<std::string>{"rx +CKEV: 5,1\r\n"});
}

// Sends `lines` as raw writes of the phone, a few thousand bytes each.
void phoneSends(const std::vector<std::string>& lines) {
  std::string raw;
  for (const auto& line : lines) {
    raw += line + "\\r\\n";
    if (raw.size() > 6000) {
      test::tellPhone("raw \"" + raw + "\"");
      raw.clear();
    }
  }
  if (!raw.empty()) test::tellPhone("raw \"" + raw + "\"");
}

// `count` lines of 1000 bytes, each numbered, so that a lost or reordered
// one shows.
std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "L%06d", i);
    lines.push_back(number + std::string(993, 'x'));
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\r\n";
  return all;
}

// A handler showing a box for long while the phone floods the line with
// more than the queue holds: the reader stops reading once the queue is
// full, the line holds the rest, and the reader goes on once the handler
// has returned: every line arrives, in order, and none is told lost.
TEST_F(PhoneFixture, AFloodDuringABoxWaitsInTheLineAndArrivesWholeAfterIt) {
  const std::vector<std::string> lines = numberedLines(400);
  const std::string sent = joined(lines);
  ASSERT_GT(sent.size(), serial::ReceiveQueue::kMaxWaitingBytes + SerialReader::kWaitingLimit + 64 * 1024);
  std::string afterBox;
  bool boxShown = false;
  port.onReceived = [&](const std::string& chunk) {
    events.push_back("rx " + chunk);
    if (boxShown) {
      afterBox += chunk;
      return;
    }
    boxShown = true;
    phoneSends(lines);
    pumpFor(2500);
  };
  test::tellPhone("raw \"go\\r\\n\"");
  ASSERT_TRUE(pumpUntil([&] { return afterBox.size() >= sent.size(); }, 15000))
      << afterBox.size() << " of " << sent.size() << " bytes after the box";
  pumpFor(50);
  EXPECT_EQ(afterBox.size(), sent.size());
  EXPECT_TRUE(afterBox == sent) << "the lines after the box are not the lines sent, in order";
  EXPECT_EQ(events.front(), "rx go\r\n");
  EXPECT_EQ(count("data lost "), 0u);
}

// The phone goes away while the reader holds back behind a box: once the
// box is over, what the line still held goes on, in order, then the loss,
// once, and the port is closed.
TEST_F(PhoneFixture, ThePhoneGoingAwayWhileTheReaderHoldsBackIsToldAfterWhatCameBefore) {
  const std::vector<std::string> lines = numberedLines(400);
  const std::string sent = joined(lines);
  std::string afterBox;
  bool boxShown = false;
  port.onReceived = [&](const std::string& chunk) {
    events.push_back("rx " + chunk);
    if (boxShown) {
      afterBox += chunk;
      return;
    }
    boxShown = true;
    phoneSends(lines);
    pumpFor(1500);
    test::endPhoneScript();
    pumpFor(1000);
  };
  test::tellPhone("raw \"go\\r\\n\"");
  ASSERT_TRUE(pumpUntil([&] { return count("lost ") > 0; }, 20000)) << afterBox.size() << " bytes after the box";
  pumpFor(200);
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(count("lost "), 1u);
  EXPECT_EQ(events.back().rfind("lost " + name + ": ", 0), 0u) << events.back();
  EXPECT_GT(afterBox.size(), serial::ReceiveQueue::kMaxWaitingBytes / 2);
  EXPECT_EQ(sent.compare(0, afterBox.size(), afterBox), 0) << "what came after the box is not the start of what was sent";
  EXPECT_EQ(count("data lost "), 0u);
}

// Key pairs as fast as the line takes them, behind a handler that takes
// 2 ms a chunk: the phone waits while the program is behind, and every
// pair arrives. The count goes to standard output for the figures.
TEST_F(PhoneFixture, AFloodOfKeyPairsBehindASlowHandlerArrivesWhole) {
  constexpr size_t kPairs = 20000;
  const std::vector<std::string> pair{"+CKEV: 1,1", "+CKEV: 1,0"};
  std::vector<std::string> lines;
  for (size_t i = 0; i < kPairs; ++i) lines.insert(lines.end(), pair.begin(), pair.end());
  lines.push_back("end");
  const std::string sent = joined(lines);
  size_t handlerCalls = 0;
  port.onReceived = [&](const std::string& chunk) {
    bytes += chunk;
    ++handlerCalls;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (std::chrono::steady_clock::now() < until) {
    }
  };
  phoneSends(lines);
  ASSERT_TRUE(receivedEnd("end\r\n", 40000)) << bytes.size() << " bytes";
  pumpFor(50);
  size_t pairs = 0;
  const std::string pairBytes = joined(pair);
  for (size_t at = bytes.find(pairBytes); at != std::string::npos; at = bytes.find(pairBytes, at + pairBytes.size()))
    ++pairs;
  std::printf("flood: %zu of %zu key pairs arrived, in %zu handler calls\n", pairs, kPairs, handlerCalls);
  EXPECT_EQ(pairs, kPairs);
  EXPECT_TRUE(bytes == sent) << "what arrived is not what was sent, in order";
  EXPECT_EQ(count("data lost "), 0u);
}

// Standard error into a pipe while this lives; take() gives what came.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    if (_pipe(pipe_, 1 << 20, _O_BINARY) != 0) return;
    saved_ = _dup(2);
    _dup2(pipe_[1], 2);
    _close(pipe_[1]);
  }
  ~StderrCapture() { take(); }
  std::string take() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    _dup2(saved_, 2);
    _close(saved_);
    saved_ = -1;
    std::string text;
    char buffer[4096];
    for (int got; (got = _read(pipe_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    _close(pipe_[0]);
    return text;
  }

 private:
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

// Noise on the line, cut about 50 times a second: standard error hears of
// the first cut at once, then of the rest once a second with their count,
// the last count when the noise is over.
TEST_F(PhoneFixture, ANoisyLineIsToldOnceABurstWithTheCountOfItsCuts) {
  StderrCapture capture;
  const std::string noise(serial::LineHoldBack::kLimitBytes + 1, '+');
  for (int i = 0; i < 100; ++i) {
    test::tellPhone("raw \"" + noise + "\"");
    test::tellPhone("wait 20");
  }
  test::tellPhone("raw \"\\r\\nend\\r\\n\"");
  ASSERT_TRUE(receivedEnd("\r\nend\r\n", 15000));
  pumpFor(serial::WarningBurst::kPeriodMs + 300);
  const std::string err = capture.take();
  std::vector<std::string> told;
  for (size_t from = 0; from < err.size();) {
    const size_t end = std::min(err.find('\n', from), err.size());
    const std::string line = err.substr(from, end - from);
    if (line.find("unvollst") != std::string::npos) told.push_back(line);
    from = end + 1;
  }
  const size_t cuts = count("data lost ");
  EXPECT_GE(cuts, 20u);
  ASSERT_GE(told.size(), 2u) << err;
  EXPECT_LE(told.size(), 6u) << err;
  size_t counted = 1;
  for (size_t i = 1; i < told.size(); ++i) {
    const std::string prefix = "Serieller Port " + name + ": ";
    ASSERT_EQ(told[i].rfind(prefix, 0), 0u) << told[i];
    counted += std::stoul(told[i].substr(prefix.size()));
  }
  EXPECT_EQ(counted, cuts) << err;
}

// A read waits for the phone's next byte; the close does not wait for it.
TEST_F(PhoneFixture, ClosesAtOnceWhileAReadWaitsAndOpensAgain) {
  pumpFor(50);
  const auto before = std::chrono::steady_clock::now();
  port.close();
  const auto took = std::chrono::steady_clock::now() - before;
  EXPECT_LT(took, std::chrono::milliseconds(200));
  EXPECT_FALSE(port.isOpen());
  port.write("AT\r");
  test::tellPhone("raw \"+CKEV: 1,1\\r\\n\"");
  pumpFor(200);
  EXPECT_TRUE(events.empty());
  std::string reason;
  ASSERT_TRUE(port.open(name, reason)) << reason;
  port.write("AT+CGMI\r");
  ASSERT_TRUE(receivedEnd("\r\nOK\r\n"));
  EXPECT_NE(bytes.find("Fernwink"), std::string::npos) << bytes;
  EXPECT_EQ(count("lost "), 0u);
}

// The real port opened on a worker after a wait, as a Bluetooth COM port's
// open waits for its link, and set up on the loop's thread: with_phone.py
// set the line otherwise before and checks 115200 8N1 after.
TEST(PhoneSlowOpen, ThePortOpenedOnAWorkerAfterAWaitIsSetUpAndWorks) {
  using namespace std::chrono;
  const std::string name = test::phonePort();
  ASSERT_FALSE(name.empty()) << "run by with_phone.py, which names the port in FERNWINK_TEST_PORT";
  MessageWindow window;
  std::atomic<DWORD> openedOn{0};
  WinSerialPort port(window, [&openedOn](const std::string& device, unsigned long& error) {
    openedOn = GetCurrentThreadId();
    Sleep(500);
    return WinSerialPort::createFile(device, error);
  });
  std::string bytes;
  port.onReceived = [&](const std::string& chunk) { bytes += chunk; };
  bool told = false, opened = false;
  std::string reason;
  const auto start = steady_clock::now();
  port.openAsync(name, [&](bool ok, const std::string& why) {
    told = true;
    opened = ok;
    reason = why;
  });
  EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 100) << "openAsync waited";
  EXPECT_FALSE(told);
  ASSERT_TRUE(pumpUntil([&] { return told; }, 5000));
  ASSERT_TRUE(opened) << reason;
  EXPECT_GE(duration_cast<milliseconds>(steady_clock::now() - start).count(), 480);
  EXPECT_NE(openedOn.load(), GetCurrentThreadId());
  EXPECT_TRUE(port.isOpen());
  port.write("AT\r");
  EXPECT_TRUE(pumpUntil([&] { return bytes == "\r\nOK\r\n"; })) << bytes;
  port.close();
}

}  // namespace
}  // namespace fw::windows
