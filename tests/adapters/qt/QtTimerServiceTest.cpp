#include "qt/QtTimerService.h"

#include <functional>

#include "EventLoop.h"
#include "TimerServiceContract.h"

namespace fw::qt {

struct QtLoop {
  static constexpr int kStepMs = 2;
  QtTimerService service;
  void spin(int ms) { fw::test::spin(ms); }
  bool spinUntil(const std::function<bool()>& done) { return fw::test::spinUntil(done); }
};

}  // namespace fw::qt

namespace fw::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, TimerServiceContract, fw::qt::QtLoop);
}  // namespace fw::test
