#include <gtest/gtest.h>

#include <vector>

#include "fake/VirtualClock.h"
#include "model/Form.h"
#include "platform/Timer.h"

namespace fw {
namespace {

struct TimerFixture : ::testing::Test {
  fake::VirtualClock clock;
  Form form{"TForm1", "", 100, 100, 0};
  std::vector<std::pair<std::string, std::int64_t>> ticks;

  void record(Timer& t) {
    t.onTimer = [this, &t] { ticks.emplace_back(t.name(), clock.now()); };
  }
};

TEST_F(TimerFixture, TicksEveryIntervalWhileEnabled) {
  Timer t(form, "T", 100, clock);
  record(t);
  t.start();
  clock.advance(350);
  EXPECT_EQ(ticks, (decltype(ticks){{"T", 100}, {"T", 200}, {"T", 300}}));
}

TEST_F(TimerFixture, EnablingARunningTimerDoesNotRestartItsCount) {
  Timer t(form, "T", 100, clock);
  record(t);
  t.start();
  clock.advance(60);
  t.start();
  t.setInterval(100);
  clock.advance(40);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].second, 100);
}

TEST_F(TimerFixture, AnotherIntervalRestartsTheCount) {
  Timer t(form, "T", 100, clock);
  record(t);
  t.start();
  clock.advance(60);
  t.setInterval(50);
  clock.advance(60);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].second, 110);
}

TEST_F(TimerFixture, IntervalZeroNeverFiresButKeepsTheTimerEnabled) {
  Timer t(form, "T", 0, clock);
  record(t);
  t.start();
  clock.advance(10000);
  EXPECT_TRUE(ticks.empty());
  EXPECT_TRUE(t.enabled());
  t.setInterval(20);
  clock.advance(20);
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimerFixture, AHandlerThatStopsItsTimerGetsOneTick) {
  Timer t(form, "T", 100, clock);
  t.onTimer = [&] {
    ticks.emplace_back("T", clock.now());
    t.stop();
  };
  t.start();
  clock.advance(1000);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_FALSE(t.enabled());
}

TEST_F(TimerFixture, TiesFireInTheOrderTheTimersWereStarted) {
  Timer a(form, "A", 100, clock), b(form, "B", 50, clock), c(form, "C", 100, clock);
  record(a), record(b), record(c);
  c.start();
  a.start();
  clock.advance(50);
  b.start();  // due at 100 like A and C, but started last
  clock.advance(50);
  EXPECT_EQ(ticks, (decltype(ticks){{"C", 100}, {"A", 100}, {"B", 100}}));
}

TEST_F(TimerFixture, ABlockingWaitFiresNothingAndOverdueTicksComeNext) {
  Timer t(form, "T", 100, clock);
  record(t);
  t.start();
  clock.blockingWait(8000);
  EXPECT_TRUE(ticks.empty());
  clock.advance(0);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].second, 8000);
}

TEST_F(TimerFixture, AClockAdvancedInsideAHandlerNeverRunsBackwards) {
  Timer box(form, "Box", 100, clock), other(form, "Other", 150, clock);
  record(other);
  box.onTimer = [&] {
    box.stop();
    clock.advance(500);  // a message box held open for 500 ms
  };
  box.start();
  other.start();
  clock.advance(200);
  EXPECT_EQ(clock.now(), 600);
  ASSERT_GE(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].second, 150);
}

TEST_F(TimerFixture, ADestroyedTimerNeverTicks) {
  {
    Timer t(form, "T", 10, clock);
    record(t);
    t.start();
  }
  clock.advance(100);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace fw
