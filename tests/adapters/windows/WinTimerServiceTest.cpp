#include "windows/WinTimerService.h"

#include "windows/MessageWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LoopPump.h"
#include "model/Form.h"
#include "platform/Timer.h"

// These check what ticks and when, with generous bounds; they measure no
// speed.
namespace fw::windows {
namespace {

using test::pumpFor;
using test::pumpUntil;

struct WinTimerFixture : ::testing::Test {
  MessageWindow window;
  WinTimerService service{window};
  Form form{"TForm1", "", 100, 100, 0};
  // Wine's tick count follows its server, which a loaded machine delays.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::vector<long long> ticks;

  long long elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }
  void record(Timer& timer) {
    timer.onTimer = [this] { ticks.push_back(elapsed()); };
  }
};

TEST_F(WinTimerFixture, TicksAtItsIntervalUntilStopped) {
  Timer timer(form, "Timer1", 40, service);
  record(timer);
  timer.start();
  ASSERT_TRUE(pumpUntil([&] { return ticks.size() >= 4; }));
  timer.stop();
  // Window timers keep the system's timer steps, up to 16 ms.
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_GE(ticks[i], 40 * static_cast<long long>(i + 1) - 16) << i;
  EXPECT_LT(ticks[3], 1500);
  const size_t atStop = ticks.size();
  pumpFor(150);
  EXPECT_EQ(ticks.size(), atStop);
}

TEST_F(WinTimerFixture, AnotherIntervalRestartsTheCount) {
  Timer timer(form, "Timer1", 200, service);
  record(timer);
  timer.start();
  pumpFor(100);
  timer.setInterval(300);
  ASSERT_TRUE(pumpUntil([&] { return !ticks.empty(); }));
  EXPECT_GE(ticks[0], 100 + 300 - 16);
  EXPECT_LT(ticks[0], 2000);
}

TEST_F(WinTimerFixture, StartingARunningTimerKeepsItsCount) {
  Timer timer(form, "Timer1", 200, service);
  record(timer);
  timer.start();
  pumpFor(120);
  timer.start();
  timer.setInterval(200);
  ASSERT_TRUE(pumpUntil([&] { return !ticks.empty(); }));
  EXPECT_LT(ticks[0], 120 + 200 - 20);
}

TEST_F(WinTimerFixture, ADestroyedTimerNeverTicks) {
  auto timer = std::make_unique<Timer>(form, "Timer1", 30, service);
  record(*timer);
  timer->start();
  timer.reset();
  pumpFor(150);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(WinTimerFixture, ATimerMayBeDestroyedByItsOwnHandler) {
  auto timer = std::make_unique<Timer>(form, "Timer1", 20, service);
  timer->onTimer = [&] {
    ticks.push_back(elapsed());
    timer.reset();
  };
  timer->start();
  pumpFor(150);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_EQ(timer, nullptr);
}

TEST_F(WinTimerFixture, ABlockingWaitHoldsTicksBack) {
  Timer timer(form, "Timer1", 30, service);
  record(timer);
  timer.start();
  service.blockingWait(250);
  EXPECT_GE(elapsed(), 250);
  EXPECT_TRUE(ticks.empty());
  ASSERT_TRUE(pumpUntil([&] { return !ticks.empty(); }));
  EXPECT_GE(ticks[0], 250 - 16);
}

TEST_F(WinTimerFixture, TimersCountIndependently) {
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
  pumpFor(250);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

// A handler that shows a box runs the box's own loop: ticks go on there.
TEST_F(WinTimerFixture, TicksComeWhileAHandlerRunsANestedLoop) {
  Timer box(form, "Timer1", 20, service);
  Timer other(form, "Timer2", 30, service);
  int otherTicks = 0;
  int duringBox = -1;
  other.onTimer = [&] { ++otherTicks; };
  box.onTimer = [&] {
    box.stop();
    pumpFor(200);
    duringBox = otherTicks;
  };
  box.start();
  other.start();
  ASSERT_TRUE(pumpUntil([&] { return duringBox >= 0; }));
  EXPECT_GE(duringBox, 3);
}

}  // namespace
}  // namespace fw::windows
