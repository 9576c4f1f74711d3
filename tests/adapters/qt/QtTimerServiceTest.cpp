#include "qt/QtTimerService.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "model/Form.h"
#include "platform/Timer.h"

// These check what ticks and when, with generous bounds; they measure no
// speed.
namespace fw::qt {
namespace {

using test::spin;
using test::spinUntil;

struct TimerServiceFixture : ::testing::Test {
  QtTimerService service;
  Form form{"TForm1", "", 100, 100, 0};
  QElapsedTimer clock;
  std::vector<qint64> ticks;

  void SetUp() override { clock.start(); }
  void record(Timer& timer) {
    timer.onTimer = [this] { ticks.push_back(clock.elapsed()); };
  }
};

TEST_F(TimerServiceFixture, TicksAtItsIntervalUntilStopped) {
  Timer timer(form, "Timer1", 40, service);
  record(timer);
  timer.start();
  ASSERT_TRUE(spinUntil([&] { return ticks.size() >= 4; }));
  timer.stop();
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_GE(ticks[i], 40 * static_cast<qint64>(i + 1) - 2) << i;
  EXPECT_LT(ticks[3], 1500);
  const size_t atStop = ticks.size();
  spin(150);
  EXPECT_EQ(ticks.size(), atStop);
}

TEST_F(TimerServiceFixture, AnotherIntervalRestartsTheCount) {
  Timer timer(form, "Timer1", 200, service);
  record(timer);
  timer.start();
  spin(100);
  timer.setInterval(300);
  ASSERT_TRUE(spinUntil([&] { return !ticks.empty(); }));
  EXPECT_GE(ticks[0], 100 + 300 - 2);
  EXPECT_LT(ticks[0], 2000);
}

TEST_F(TimerServiceFixture, StartingARunningTimerKeepsItsCount) {
  Timer timer(form, "Timer1", 200, service);
  record(timer);
  timer.start();
  spin(120);
  timer.start();
  timer.setInterval(200);
  ASSERT_TRUE(spinUntil([&] { return !ticks.empty(); }));
  EXPECT_LT(ticks[0], 120 + 200 - 20);
}

TEST_F(TimerServiceFixture, ADestroyedTimerNeverTicks) {
  auto timer = std::make_unique<Timer>(form, "Timer1", 30, service);
  record(*timer);
  timer->start();
  timer.reset();
  spin(150);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerServiceFixture, ATimerMayBeDestroyedByItsOwnHandler) {
  auto timer = std::make_unique<Timer>(form, "Timer1", 20, service);
  timer->onTimer = [&] {
    ticks.push_back(clock.elapsed());
    timer.reset();
  };
  timer->start();
  spin(150);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_EQ(timer, nullptr);
}

TEST_F(TimerServiceFixture, ABlockingWaitHoldsTicksBack) {
  Timer timer(form, "Timer1", 30, service);
  record(timer);
  timer.start();
  service.blockingWait(250);
  EXPECT_GE(clock.elapsed(), 250);
  EXPECT_TRUE(ticks.empty());
  ASSERT_TRUE(spinUntil([&] { return !ticks.empty(); }));
  EXPECT_GE(ticks[0], 250);
}

TEST_F(TimerServiceFixture, TimersCountIndependently) {
  Timer fast(form, "Timer1", 30, service);
  Timer slow(form, "Timer2", 120, service);
  std::vector<std::string> order;
  fast.onTimer = [&] {
    order.push_back("fast");
    fast.stop();
  };
  slow.onTimer = [&] {
    order.push_back("slow");
    slow.stop();
  };
  slow.start();
  fast.start();
  spin(250);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

}  // namespace
}  // namespace fw::qt
