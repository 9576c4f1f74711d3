#pragma once
// What every TimerService must do under its real event loop, run on each
// one's loop:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Qt, TimerServiceContract, QtLoop);
// A Loop holds `service`, `spin(ms)`, `spinUntil(done)` and `kStepMs`, how
// much earlier than asked its timers may tick (the system's timer steps).
// These check what ticks and when, with generous bounds; they measure no
// speed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/Form.h"
#include "platform/Timer.h"

namespace fw::test {

template <typename Loop>
struct TimerServiceContract : ::testing::Test {
  Loop loop;
  Form form{"TForm1", "", 100, 100, 0};
  // The steady clock: wine's tick count follows its server, which a loaded
  // machine delays.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::vector<long long> ticks;
  static constexpr long long kStep = Loop::kStepMs;

  long long elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }
  void record(Timer& timer) {
    timer.onTimer = [this] { ticks.push_back(elapsed()); };
  }
  std::unique_ptr<Timer> timer(const char* name, int intervalMs) {
    return std::make_unique<Timer>(form, name, intervalMs, loop.service);
  }
};
TYPED_TEST_SUITE_P(TimerServiceContract);

TYPED_TEST_P(TimerServiceContract, TicksAtItsIntervalUntilStopped) {
  auto timer = this->timer("Timer1", 40);
  this->record(*timer);
  timer->start();
  ASSERT_TRUE(this->loop.spinUntil([&] { return this->ticks.size() >= 4; }));
  timer->stop();
  for (size_t i = 0; i < this->ticks.size(); ++i)
    EXPECT_GE(this->ticks[i], 40 * static_cast<long long>(i + 1) - this->kStep) << i;
  EXPECT_LT(this->ticks[3], 1500);
  const size_t atStop = this->ticks.size();
  this->loop.spin(150);
  EXPECT_EQ(this->ticks.size(), atStop);
}

TYPED_TEST_P(TimerServiceContract, AnotherIntervalRestartsTheCount) {
  auto timer = this->timer("Timer1", 200);
  this->record(*timer);
  timer->start();
  this->loop.spin(100);
  timer->setInterval(300);
  ASSERT_TRUE(this->loop.spinUntil([&] { return !this->ticks.empty(); }));
  EXPECT_GE(this->ticks[0], 100 + 300 - this->kStep);
  EXPECT_LT(this->ticks[0], 2000);
}

TYPED_TEST_P(TimerServiceContract, StartingARunningTimerKeepsItsCount) {
  auto timer = this->timer("Timer1", 200);
  this->record(*timer);
  timer->start();
  this->loop.spin(120);
  timer->start();
  timer->setInterval(200);
  ASSERT_TRUE(this->loop.spinUntil([&] { return !this->ticks.empty(); }));
  EXPECT_LT(this->ticks[0], 120 + 200 - 20);
}

TYPED_TEST_P(TimerServiceContract, ADestroyedTimerNeverTicks) {
  auto timer = this->timer("Timer1", 30);
  this->record(*timer);
  timer->start();
  timer.reset();
  this->loop.spin(150);
  EXPECT_TRUE(this->ticks.empty());
}

TYPED_TEST_P(TimerServiceContract, ATimerMayBeDestroyedByItsOwnHandler) {
  auto timer = this->timer("Timer1", 20);
  timer->onTimer = [&] {
    this->ticks.push_back(this->elapsed());
    timer.reset();
  };
  timer->start();
  this->loop.spin(150);
  EXPECT_EQ(this->ticks.size(), 1u);
  EXPECT_EQ(timer, nullptr);
}

TYPED_TEST_P(TimerServiceContract, ABlockingWaitHoldsTicksBack) {
  auto timer = this->timer("Timer1", 30);
  this->record(*timer);
  timer->start();
  this->loop.service.blockingWait(250);
  EXPECT_GE(this->elapsed(), 250);
  EXPECT_TRUE(this->ticks.empty());
  ASSERT_TRUE(this->loop.spinUntil([&] { return !this->ticks.empty(); }));
  EXPECT_GE(this->ticks[0], 250 - this->kStep);
}

TYPED_TEST_P(TimerServiceContract, TimersCountIndependently) {
  auto fast = this->timer("Timer1", 30);
  auto slow = this->timer("Timer2", 120);
  std::vector<std::string> order;
  fast->onTimer = [&] {
    order.push_back("fast");
    fast->stop();
  };
  slow->onTimer = [&] {
    order.push_back("slow");
    slow->stop();
  };
  slow->start();
  fast->start();
  this->loop.spin(250);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

REGISTER_TYPED_TEST_SUITE_P(TimerServiceContract, TicksAtItsIntervalUntilStopped, AnotherIntervalRestartsTheCount,
                            StartingARunningTimerKeepsItsCount, ADestroyedTimerNeverTicks,
                            ATimerMayBeDestroyedByItsOwnHandler, ABlockingWaitHoldsTicksBack,
                            TimersCountIndependently);

}  // namespace fw::test
