#pragma once
// What every Wayland backend's pointer must do at the window under it,
// run on each backend's fixture (a CompositorInput):
//   INSTANTIATE_TYPED_TEST_SUITE_P(Wlr, CompositorPointer, WlrFixture);
#include "CompositorInput.h"

namespace fw::test {

template <typename Fixture>
struct CompositorPointer : Fixture {
  // Where wev saw the pointer once it was on its window, and where the
  // adapter had put it then.
  Point start{-1, -1};
  Point tracked{0, 0};

  void SetUp() override {
    Fixture::SetUp();
    if (this->HasFatalFailure()) return;
    start = this->pointerOnWindow(tracked);
    ASSERT_GE(start.x, 0) << "no motion seen:\n" << ::testing::PrintToString(this->wev.raw());
  }
};
TYPED_TEST_SUITE_P(CompositorPointer);

TYPED_TEST_P(CompositorPointer, MovesAreExactPixels) {
  // Single steps, as a held arrow starts, then the long strides it speeds
  // up to: the compositor moves the pointer by what it is told.
  const Point steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {37, 0}, {0, 25}, {-120, -80}, {3, 2}};
  Point sent = this->tracked, expected = this->start;
  for (const auto& s : steps) {
    sent = {sent.x + s.x, sent.y + s.y};
    this->move(sent.x, sent.y);
    expected = {expected.x + s.x, expected.y + s.y};
    const Point at = this->lastMotion();
    EXPECT_EQ(at.x, expected.x) << "after a step of " << s.x << "," << s.y;
    EXPECT_EQ(at.y, expected.y) << "after a step of " << s.x << "," << s.y;
  }
  EXPECT_EQ(this->pointer->position().x, sent.x);
  EXPECT_EQ(this->pointer->position().y, sent.y);
}

TYPED_TEST_P(CompositorPointer, ClicksComeAsButtonPressAndRelease) {
  this->pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  this->pointer->mouse_event(MOUSEEVENTF_LEFTUP);
  this->pointer->mouse_event(MOUSEEVENTF_RIGHTDOWN);
  this->pointer->mouse_event(MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(buttonsOf(this->seen()), (Events{"button 272 pressed", "button 272 released", "button 273 pressed",
                                             "button 273 released"}));
  EXPECT_TRUE(this->report.of("failed").empty());
}

TYPED_TEST_P(CompositorPointer, ButtonStillDownIsLetGoWhenTheAdapterGoes) {
  this->pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  this->pointer.reset();
  EXPECT_EQ(buttonsOf(this->seen()), (Events{"button 272 pressed", "button 272 released"}));
}

TYPED_TEST_P(CompositorPointer, UnknownEventIsReported) {
  this->pointer->mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
  EXPECT_TRUE(buttonsOf(this->seen()).empty());
  EXPECT_EQ(this->report.of("failed"), (Events{"failed Maus: unbekanntes Mausereignis 10"}));
}

REGISTER_TYPED_TEST_SUITE_P(CompositorPointer, MovesAreExactPixels, ClicksComeAsButtonPressAndRelease,
                            ButtonStillDownIsLetGoWhenTheAdapterGoes, UnknownEventIsReported);

}  // namespace fw::test
