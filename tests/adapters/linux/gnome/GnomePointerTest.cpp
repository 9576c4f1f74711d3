#include <linux/input-event-codes.h>

#include <cmath>
#include <regex>

#include "EventLoop.h"
#include "GnomeFixture.h"
#include "linux/gnome/GnomePointer.h"

namespace fw::gnome::test {
namespace {

struct Point {
  int x, y;
};

// Where wev's window saw the pointer last, to the nearest pixel: the
// window's place under mutter's pointer is a fraction off a whole pixel
// (96.996094 for 97), which wev's short event lines would cut off.
Point lastMotion(const std::vector<std::string>& rawLines) {
  static const std::regex motion(R"(wl_pointer\] motion: .*x, y: (-?[\d.]+), (-?[\d.]+))");
  std::smatch m;
  for (auto it = rawLines.rbegin(); it != rawLines.rend(); ++it)
    if (std::regex_search(*it, m, motion))
      return {static_cast<int>(std::lround(std::stod(m[1]))), static_cast<int>(std::lround(std::stod(m[2])))};
  return {-1, -1};
}

Events buttonsOf(const Events& events) {
  Events buttons;
  for (const auto& e : events)
    if (e.rfind("button ", 0) == 0) buttons.push_back(e);
  return buttons;
}

struct GnomePointerTest : GnomeFixture {
  Point start;
  // A move on its own: mutter speeds up moves that come close together,
  // and hands a client the motion at its next frame, after the keys sent
  // at the same time.
  void moveAlone(int x, int y) {
    fw::test::spin(50);
    pointer->setPosition(x, y);
    fw::test::spin(50);
  }
  void SetUp() override {
    GnomeFixture::SetUp();
    if (HasFatalFailure()) return;
    moveAlone(400, 300);
    ASSERT_TRUE(wev.waitFor("wl_pointer] enter")) << "the pointer never reached wev's window";
    moveAlone(401, 301);
    seen();
    // The pointer enters at a fractional place and mutter's first move
    // from there lands on a whole pixel: the moves measured start after it.
    moveAlone(400, 300);
    seen();
    start = lastMotion(wev.raw());
    ASSERT_GE(start.x, 0) << "no motion seen";
  }
};

TEST_F(GnomePointerTest, MovesAFewTensOfMillisecondsApartAreExactPixels) {
  // Single steps, as a held arrow starts, then the long strides it speeds
  // up to, 50 ms apart (a held arrow's ticks start at 500 ms): mutter
  // moves the session's pointer by what it is told.
  const Point steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {37, 0}, {0, 25}, {-120, -80}, {3, 2}};
  Point tracked{400, 300}, expected = start;
  for (const auto& s : steps) {
    tracked = {tracked.x + s.x, tracked.y + s.y};
    moveAlone(tracked.x, tracked.y);
    expected = {expected.x + s.x, expected.y + s.y};
    seen();
    const Point at = lastMotion(wev.raw());
    EXPECT_EQ(at.x, expected.x) << "after a step of " << s.x << "," << s.y;
    EXPECT_EQ(at.y, expected.y) << "after a step of " << s.x << "," << s.y;
  }
  EXPECT_EQ(pointer->position().x, tracked.x);
  EXPECT_EQ(pointer->position().y, tracked.y);
}

TEST_F(GnomePointerTest, ClicksComeAsButtonPressAndRelease) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  pointer->mouse_event(MOUSEEVENTF_LEFTUP);
  pointer->mouse_event(MOUSEEVENTF_RIGHTDOWN);
  pointer->mouse_event(MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(buttonsOf(seen()), (Events{"button 272 pressed", "button 272 released", "button 273 pressed",
                                       "button 273 released"}));
  EXPECT_TRUE(report.of("failed").empty());
}

TEST_F(GnomePointerTest, ButtonStillDownIsLetGoWhenTheAdapterGoes) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  pointer.reset();
  EXPECT_EQ(buttonsOf(seen()), (Events{"button 272 pressed", "button 272 released"}));
}

TEST_F(GnomePointerTest, WheelNotchesScrollTheWayTheyTurnOneStepEach) {
  auto& gnome = static_cast<GnomePointer&>(*pointer);
  auto scrolls = [&](const std::string& value) {
    int count = 0;
    for (const auto& line : wev.raw())
      count += line.find("axis: 0 (vertical), value: " + value) != std::string::npos;
    return count;
  };
  gnome.scroll(1);
  seen();
  EXPECT_EQ(scrolls("-10.000000"), 1) << "a notch away from the user scrolls up";
  gnome.scroll(-2);
  seen();
  EXPECT_EQ(scrolls("10.000000"), 2) << "two notches towards the user scroll down, one step each";
  EXPECT_EQ(scrolls("-10.000000"), 1);
}

TEST_F(GnomePointerTest, UnknownEventIsReported) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
  EXPECT_TRUE(buttonsOf(seen()).empty());
  EXPECT_EQ(report.of("failed"), (Events{"failed Maus: unbekanntes Mausereignis 10"}));
}

}  // namespace
}  // namespace fw::gnome::test
