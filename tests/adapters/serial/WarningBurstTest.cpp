#include "serial/WarningBurst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManualClock.h"

namespace fw::serial {
namespace {

constexpr int kPeriod = WarningBurst::kPeriodMs;

struct Told {
  int atMs;
  std::string line;
  bool operator==(const Told&) const = default;
};

void PrintTo(const Told& t, std::ostream* os) { *os << t.atMs << " ms: " << t.line; }

// Warnings at the given times after the start, with the adapter's timer
// calling due() when asked to (before a warning of the same time); `flushAtMs` (if not negative) as the
// device goes. What is told, when.
struct Timeline {
  test::ManualClock clock;
  std::int64_t start = clock.now;
  std::vector<Told> told;
  WarningBurst burst{clock, [this](std::string_view line) {
                       told.push_back({static_cast<int>(clock.now - start), std::string(line)});
                     }};

  void runUntil(std::int64_t atMs) {
    for (int due = burst.dueInMs(); due >= 0 && clock.now + due <= start + atMs; due = burst.dueInMs()) {
      clock.now += due;
      burst.due();
    }
    clock.now = start + atMs;
  }
  std::vector<Told> run(const std::vector<int>& warningsAtMs, int flushAtMs, int endMs) {
    for (const int at : warningsAtMs) {
      if (flushAtMs >= 0 && flushAtMs <= at) {
        runUntil(flushAtMs);
        burst.flush();
        flushAtMs = -1;
      }
      runUntil(at);
      burst.tell("cut at " + std::to_string(at));
    }
    if (flushAtMs >= 0) {
      runUntil(flushAtMs);
      burst.flush();
    }
    runUntil(endMs);
    return told;
  }
};

std::vector<int> every(int stepMs, int fromMs, int untilMs) {
  std::vector<int> times;
  for (int t = fromMs; t < untilMs; t += stepMs) times.push_back(t);
  return times;
}

TEST(WarningBurst, TellsTheFirstAtOnceThenOneCountAPeriodAndTheLastWhenTheBurstEnds) {
  struct Case {
    const char* name;
    std::vector<int> warnings;
    int flushAtMs;
    std::vector<Told> told;
  };
  const Case cases[] = {
      {"one alone", {0}, -1, {{0, "cut at 0"}}},
      {"two a period apart", {0, kPeriod}, -1, {{0, "cut at 0"}, {kPeriod, "cut at 1000"}}},
      {"a short burst: its count when it is over",
       {0, 20, 40},
       -1,
       {{0, "cut at 0"}, {kPeriod, "2 weitere solche Zeilen in 1000 ms, die letzte: cut at 40"}}},
      {"50 a second for 3 s: a line a second",
       every(20, 0, 3 * kPeriod),
       -1,
       {{0, "cut at 0"},
        {kPeriod, "49 weitere solche Zeilen in 1000 ms, die letzte: cut at 980"},
        {2 * kPeriod, "50 weitere solche Zeilen in 1000 ms, die letzte: cut at 1980"},
        {3 * kPeriod, "50 weitere solche Zeilen in 1000 ms, die letzte: cut at 2980"}}},
      {"a burst, a quiet period, a new burst told at once",
       {0, 100, 2500, 2510},
       -1,
       {{0, "cut at 0"},
        {kPeriod, "1 weitere solche Zeile in 1000 ms, die letzte: cut at 100"},
        {2500, "cut at 2500"},
        {3500, "1 weitere solche Zeile in 1000 ms, die letzte: cut at 2510"}}},
      {"the device goes: the count at once, the next told at once",
       {0, 10, 20, 300},
       200,
       {{0, "cut at 0"}, {200, "2 weitere solche Zeilen in 200 ms, die letzte: cut at 20"}, {300, "cut at 300"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Timeline timeline;
    EXPECT_EQ(timeline.run(c.warnings, c.flushAtMs, 10 * kPeriod), c.told);
    EXPECT_EQ(timeline.burst.dueInMs(), -1);
  }
}

TEST(WarningBurst, ACountIsDueAPeriodAfterTheLineToldLast) {
  Timeline timeline;
  EXPECT_EQ(timeline.burst.dueInMs(), -1);
  timeline.burst.tell("first");
  EXPECT_EQ(timeline.burst.dueInMs(), -1) << "nothing counted yet";
  timeline.clock.now += 300;
  timeline.burst.tell("second");
  EXPECT_EQ(timeline.burst.dueInMs(), kPeriod - 300);
  timeline.clock.now += kPeriod - 301;
  timeline.burst.due();
  EXPECT_EQ(timeline.told.size(), 1u) << "told before its time";
  EXPECT_EQ(timeline.burst.dueInMs(), 1);
  timeline.clock.now += 5;
  EXPECT_EQ(timeline.burst.dueInMs(), 0) << "overdue";
}

}  // namespace
}  // namespace fw::serial
