#include "windows/WinTimerService.h"

#include "windows/MessageWindow.h"

#include <functional>

#include "LoopPump.h"
#include "TimerServiceContract.h"

namespace fw::windows {

struct WinLoop {
  // Window timers keep the system's timer steps, up to 16 ms.
  static constexpr int kStepMs = 16;
  MessageWindow window;
  WinTimerService service{window};
  void spin(int ms) { test::pumpFor(ms); }
  bool spinUntil(const std::function<bool()>& done) { return test::pumpUntil(done); }
};

namespace {

using WinTimerFixture = fw::test::TimerServiceContract<WinLoop>;

// A handler that shows a box runs the box's own loop: ticks go on there.
TEST_F(WinTimerFixture, TicksComeWhileAHandlerRunsANestedLoop) {
  Timer box(form, "Timer1", 20, loop.service);
  Timer other(form, "Timer2", 30, loop.service);
  int otherTicks = 0;
  int duringBox = -1;
  other.onTimer = [&] { ++otherTicks; };
  box.onTimer = [&] {
    box.stop();
    test::pumpFor(200);
    duringBox = otherTicks;
  };
  box.start();
  other.start();
  ASSERT_TRUE(test::pumpUntil([&] { return duringBox >= 0; }));
  EXPECT_GE(duringBox, 3);
}

}  // namespace
}  // namespace fw::windows

namespace fw::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Win, TimerServiceContract, fw::windows::WinLoop);
}  // namespace fw::test
