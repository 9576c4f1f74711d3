// The course of a held direction key, tick by tick, and what happens when
// the acceleration leaves the 32-bit range.
#include <gtest/gtest.h>

#include <limits>

#include "actions/MouseControl.h"
#include "actions/Rounding.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "fake/RecordingPointer.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"

namespace fw {
namespace {

struct Mouse : ::testing::Test {
  fake::Transcript transcript;
  fake::VirtualClock clock;
  TForm1 form{clock};
  StateFlags state;
  fake::RecordingPointer pointer{transcript};
  MouseControl mouse{form, state, pointer};

  void SetUp() override {
    for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right})
      mouse.timerOf(d).onTimer = [this, d] { mouse.tick(d); };
    pointer.place(0, 0);
  }
};

TEST_F(Mouse, AHeldDirectionKeyFollowsTheAccelerationTable) {
  struct Tick {
    int time;
    int nextInterval;
    int steps;
  };
  // Time after the press, the interval that follows, mouseSteps.
  const Tick table[] = {{500, 350, 2},  {850, 245, 2},  {1095, 172, 2}, {1267, 120, 2}, {1387, 84, 2},
                        {1471, 59, 3},  {1530, 41, 3},  {1571, 29, 3},  {1600, 20, 3},  {1620, 14, 3},
                        {1634, 10, 3},  {1644, 7, 3},   {1651, 5, 4},   {1656, 4, 4},   {1660, 3, 4},
                        {1663, 2, 4},   {1665, 1, 4}};
  mouse.step(Direction::Right);
  ASSERT_EQ(pointer.position().x, 1);
  int x = 1;
  for (const Tick& t : table) {
    SCOPED_TRACE(t.time);
    clock.advance(t.time - clock.now() - 1);
    EXPECT_EQ(pointer.position().x, x) << "moved early";
    clock.advance(1);
    x += 1 + t.steps;
    EXPECT_EQ(pointer.position().x, x);
    EXPECT_EQ(form.mausright.interval(), t.nextInterval);
    EXPECT_EQ(state.mouseSteps, t.steps);
  }
  // From tick 18 on the timer ticks every millisecond.
  const std::pair<int, int> firstTickOf[] = {{18, 5}, {22, 6}, {26, 7}, {29, 8}, {31, 9}, {33, 10}};
  int tick = 17;
  for (const auto& [n, steps] : firstTickOf) {
    clock.advance(n - 1 - tick);
    EXPECT_EQ(state.mouseSteps, steps - 1) << "before tick " << n;
    clock.advance(1);
    EXPECT_EQ(state.mouseSteps, steps) << "tick " << n;
    tick = n;
  }
  EXPECT_EQ(pointer.position().y, 0);
}

// Each direction key's timer moves the pointer its own way: the step at the
// press, then the first tick's 1 + 2 pixels.
TEST_F(Mouse, EachHeldDirectionKeepsItsOwnWay) {
  const struct {
    Direction direction;
    int x, y;
  } cases[] = {{Direction::Up, 0, -4}, {Direction::Down, 0, 4}, {Direction::Left, -4, 0}, {Direction::Right, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    pointer.place(100, 100);
    mouse.step(c.direction);
    clock.advance(MouseControl::kStartIntervalMs);
    mouse.stopMoving();
    EXPECT_EQ(pointer.position().x, 100 + c.x);
    EXPECT_EQ(pointer.position().y, 100 + c.y);
  }
}

TEST_F(Mouse, AfterAStopTheNextPressStartsAfresh) {
  mouse.step(Direction::Up);
  clock.advance(900);
  mouse.stopMoving();
  EXPECT_EQ(state.mouseSpeed, 0.0);
  const int y = pointer.position().y;
  mouse.step(Direction::Up);
  clock.advance(500);
  EXPECT_EQ(pointer.position().y, y - 1 - 3);
  EXPECT_EQ(form.mausup.interval(), 350);
}

TEST_F(Mouse, BeyondTheIntegerRangeStepsAndPositionsAreClamped) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  for (double speed : {4.0e9, 1.0e300, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(speed);
    state.mouseSpeed = speed;
    pointer.place(kMax - 10, kMin + 10);
    mouse.tick(Direction::Right);
    EXPECT_EQ(state.mouseSteps, kMax);
    EXPECT_EQ(pointer.position().x, kMax);
    mouse.tick(Direction::Up);
    EXPECT_EQ(pointer.position().y, kMin);
  }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4310125, 2},
                                          {2.5526, 3}, {-0.5, 0}, {4.0e10, 2147483647}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(roundHalfEven(value), rounded) << value;
  const std::pair<int, int> seventy[] = {{500, 350}, {245, 172}, {5, 4}, {15, 10}, {1, 1}, {0, 0}};
  for (const auto& [value, result] : seventy) EXPECT_EQ(seventyPercent(value), result) << value;
}

}  // namespace
}  // namespace fw
