#include "serial/LineHoldBack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManualClock.h"

namespace fw::serial {
namespace {

constexpr int kWait = LineHoldBack::kWaitMs;
constexpr int kLimit = LineHoldBack::kLimitMs;

// Bytes arriving at a time after the start.
struct Arrival {
  int atMs;
  std::string bytes;
};

struct HoldBackFixture : ::testing::Test {
  test::ManualClock clock;
  std::vector<std::string> warnings;
  ReceiveQueue queue{clock, nullptr};
  LineHoldBack holdBack{clock, queue, [this](std::string_view line) { warnings.emplace_back(line); }};
  std::vector<std::string> events;
  // When each event reached the core, from the start.
  std::vector<int> times;
  std::int64_t start = clock.now;

  void SetUp() override {
    queue.onChunk = [this](const std::string& c) { record("rx " + c); };
    queue.onDataLost = [this](const std::string& r) { record("data lost " + r); };
  }
  void record(std::string event) {
    events.push_back(std::move(event));
    times.push_back(static_cast<int>(clock.now - start));
  }

  // An adapter's loop on the test's clock, a millisecond a step: arrivals
  // are absorbed, a due wait expires, and what is queued goes on.
  void play(const std::vector<Arrival>& arrivals, int untilMs) {
    size_t next = 0;
    for (int t = 0; t <= untilMs; ++t) {
      clock.now = start + t;
      bool arrived = false;
      while (next < arrivals.size() && arrivals[next].atMs == t) arrived |= holdBack.absorb(arrivals[next++].bytes);
      if (!arrived && holdBack.waitMs() == 0) holdBack.expire();
      queue.deliver(10);
    }
  }
};

struct Case {
  const char* name;
  std::vector<Arrival> arrivals;
  std::vector<std::string> expected;
};

TEST_F(HoldBackFixture, AnUnfinishedLineWaitsForItsRest) {
  const std::string cutOff = "data lost eine empfangene Zeile blieb unvollst\xE4ndig";
  const std::vector<Case> cases = {
      {"whole lines at once", {{0, "\r\n+CKEV: 5,1\r\n"}}, {"rx \r\n+CKEV: 5,1\r\n"}},
      {"cut before the comma", {{0, "+CKEV: 5"}, {5, ",0\r\n"}}, {"rx +CKEV: 5,0\r\n"}},
      {"cut after the comma", {{0, "+CKEV: 5,"}, {kWait - 1, "0\r\n"}}, {"rx +CKEV: 5,0\r\n"}},
      {"cut in three", {{0, "+CK"}, {20, "EV: 1"}, {40, "2,1\r\n"}}, {"rx +CKEV: 12,1\r\n"}},
      {"complete line goes ahead",
       {{0, "+CKEV: 5,1\r\n+CKEV: 5"}, {5, ",0\r\n"}},
       {"rx +CKEV: 5,1\r\n", "rx +CKEV: 5,0\r\n"}},
      {"rest too late", {{0, "+CKEV: 5"}, {kWait + 5, ",0\r\n"}}, {"rx +CKEV: 5", cutOff, "rx ,0\r\n"}},
      {"an unfinished answer is no key line", {{0, "\r\nOK"}, {kWait * 3, "\r\n"}}, {"rx \r\n", "rx OK", "rx \r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    times.clear();
    start = clock.now + 1;
    play(c.arrivals, 300);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(holdBack.holding());
  }
}

TEST_F(HoldBackFixture, TheWaitCountsFromEachArrivalWithinTheLinesLimit) {
  clock.now = start;
  holdBack.absorb("+CK");
  EXPECT_EQ(holdBack.waitMs(), kWait);
  clock.now = start + 10;
  EXPECT_EQ(holdBack.waitMs(), kWait - 10);
  holdBack.expire();
  EXPECT_TRUE(holdBack.holding());
  holdBack.absorb("E");
  EXPECT_EQ(holdBack.waitMs(), kWait);
  clock.now = start + kLimit - 7;
  holdBack.absorb("V");
  EXPECT_EQ(holdBack.waitMs(), 7);
  clock.now = start + kLimit;
  holdBack.expire();
  EXPECT_FALSE(holdBack.holding());
  EXPECT_EQ(holdBack.waitMs(), -1);
  queue.deliver(10);
  EXPECT_EQ(events, (std::vector<std::string>{"rx +CKEV", "data lost eine empfangene Zeile blieb unvollst\xE4ndig"}));
  EXPECT_EQ(warnings, std::vector<std::string>{"eine Zeile blieb nach 500 ms unvollst\xE4ndig: gehaltene Tasten werden losgelassen"});
}

// A line that begins right after another ends gets its own time, however
// long the tail before it waited.
TEST_F(HoldBackFixture, ALineStartingAfterAWaitingTailGetsItsOwnWait) {
  play({{0, "+CK"}, {25, "EV: 1,1\r\n+CKEV: 1,"}, {50, "0\r\n"}}, 200);
  EXPECT_EQ(events, (std::vector<std::string>{"rx +CKEV: 1,1\r\n", "rx +CKEV: 1,0\r\n"}));
  EXPECT_EQ(times, (std::vector<int>{25, 50}));
}

// However long the tail before it trickled in, the line after its end has
// the whole limit: cut at the old tail's limit, a release would be lost.
TEST_F(HoldBackFixture, ALineAfterALongTailCountsItsLimitFromItsOwnStart) {
  std::vector<Arrival> arrivals;
  for (int t = 0; t < kLimit - 20; t += 20) arrivals.push_back({t, "+"});
  arrivals.push_back({kLimit - 10, "\r\n+CKEV: 1,"});
  arrivals.push_back({kLimit + 10, "0\r\n"});
  play(arrivals, kLimit + 100);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], "rx +CKEV: 1,0\r\n");
  EXPECT_EQ(times, (std::vector<int>{kLimit - 10, kLimit + 10}));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(HoldBackFixture, ALineTricklingInFasterThanTheWaitArrivesWhole) {
  const std::string line = "+CKEV: 5,0\r\n";
  std::vector<Arrival> arrivals;
  for (size_t i = 0; i + 2 < line.size(); ++i) arrivals.push_back({static_cast<int>(i) * (kWait - 1), line.substr(i, 1)});
  arrivals.push_back({static_cast<int>(line.size() - 2) * (kWait - 1), "\r\n"});
  play(arrivals, 600);
  EXPECT_EQ(events, std::vector<std::string>{"rx " + line});
}

TEST_F(HoldBackFixture, ALineThatNeverEndsIsCutAtItsTimeLimit) {
  std::vector<Arrival> arrivals;
  for (int t = 0; t < kLimit * 2; t += 10) arrivals.push_back({t, "+"});
  play(arrivals, kLimit * 2 + kWait + 1);
  ASSERT_GE(events.size(), 4u);
  // The byte that came at the limit goes with the line; the next byte
  // starts a line of its own.
  EXPECT_EQ(times[0], kLimit);
  EXPECT_EQ(events[0], "rx " + std::string(kLimit / 10 + 1, '+'));
  EXPECT_EQ(events[1], "data lost eine empfangene Zeile blieb unvollst\xE4ndig");
  EXPECT_EQ(times[2], kLimit * 2 + 10);
}

TEST_F(HoldBackFixture, ALineLongerThanItsByteLimitIsCutAtOnce) {
  const std::string noise(LineHoldBack::kLimitBytes, '+');
  play({{0, noise}, {1, "+"}}, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"rx " + noise + "+", "data lost eine empfangene Zeile blieb unvollst\xE4ndig"}));
  EXPECT_EQ(times, (std::vector<int>{1, 1}));
}

TEST_F(HoldBackFixture, AnUnfinishedLineAloneGoesOnAfterTheWait) {
  play({{0, "OK"}}, 100);
  EXPECT_EQ(events, std::vector<std::string>{"rx OK"});
  EXPECT_EQ(times, std::vector<int>{kWait});
  EXPECT_TRUE(warnings.empty());
}

TEST_F(HoldBackFixture, ReleaseHandsOnWhatIsHeldWithoutALossAndClearForgetsIt) {
  holdBack.absorb("+CKEV: 5");
  holdBack.release();
  holdBack.absorb("+CKEV: 6");
  holdBack.clear();
  EXPECT_FALSE(holdBack.holding());
  EXPECT_FALSE(holdBack.absorb(""));
  queue.deliver(10);
  EXPECT_EQ(events, std::vector<std::string>{"rx +CKEV: 5"});
}

}  // namespace
}  // namespace fw::serial
