#include <linux/input-event-codes.h>

#include <regex>

#include "KdeFixture.h"

namespace fw::kde::test {
namespace {

struct Point {
  int x, y;
};

// Where wev's window saw the pointer last, from its motion events.
Point lastMotion(const Events& events) {
  static const std::regex motion(R"(motion (-?\d+) (-?\d+))");
  Point at{-1, -1};
  std::smatch m;
  for (const auto& e : events)
    if (std::regex_match(e, m, motion)) at = {std::stoi(m[1]), std::stoi(m[2])};
  return at;
}

Events buttonsOf(const Events& events) {
  Events buttons;
  for (const auto& e : events)
    if (e.rfind("button ", 0) == 0) buttons.push_back(e);
  return buttons;
}

struct KdePointerTest : KdeFixture {
  // The pointer moved onto wev's window, where it hears the pointer.
  Point start;
  void SetUp() override {
    KdeFixture::SetUp();
    if (HasFatalFailure()) return;
    // KWin's pointer starts at the middle of the screen, on wev's window.
    pointer->setPosition(1, 1);
    ASSERT_TRUE(wev.sawRaw("wl_pointer] enter") || wev.waitFor("wl_pointer] enter"))
        << "the pointer never reached wev's window";
    pointer->setPosition(2, 2);
    start = lastMotion(seen());
    ASSERT_GE(start.x, 0) << "no motion seen:\n" << ::testing::PrintToString(wev.raw());
  }
};

TEST_F(KdePointerTest, MovesAreExactPixelsWithoutAcceleration) {
  const Point steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {37, 0}, {0, 25}, {-120, -80}, {3, 2}};
  Point tracked{2, 2}, expected = start;
  for (const auto& s : steps) {
    tracked = {tracked.x + s.x, tracked.y + s.y};
    pointer->setPosition(tracked.x, tracked.y);
    expected = {expected.x + s.x, expected.y + s.y};
    const Point at = lastMotion(seen());
    EXPECT_EQ(at.x, expected.x) << "after a step of " << s.x << "," << s.y;
    EXPECT_EQ(at.y, expected.y) << "after a step of " << s.x << "," << s.y;
  }
  EXPECT_EQ(pointer->position().x, tracked.x);
  EXPECT_EQ(pointer->position().y, tracked.y);
}

TEST_F(KdePointerTest, ClicksComeAsButtonPressAndRelease) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  pointer->mouse_event(MOUSEEVENTF_LEFTUP);
  pointer->mouse_event(MOUSEEVENTF_RIGHTDOWN);
  pointer->mouse_event(MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(buttonsOf(seen()), (Events{"button 272 pressed", "button 272 released", "button 273 pressed",
                                       "button 273 released"}));
  EXPECT_TRUE(report.of("failed").empty());
}

TEST_F(KdePointerTest, ButtonStillDownIsLetGoWhenTheAdapterGoes) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  pointer.reset();
  EXPECT_EQ(buttonsOf(seen()), (Events{"button 272 pressed", "button 272 released"}));
}

TEST_F(KdePointerTest, UnknownEventIsReported) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
  EXPECT_TRUE(buttonsOf(seen()).empty());
  EXPECT_EQ(report.of("failed"), (Events{"failed Maus: unbekanntes Mausereignis 10"}));
}

}  // namespace
}  // namespace fw::kde::test
