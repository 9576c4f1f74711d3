// The pointer as a Windows program sees it: read back with GetCursorPos,
// and the buttons at the place where the pointer is, as a window of the
// test's own receives them.
#include "windows/CursorPointer.h"

#include <gtest/gtest.h>

#include "OneLanguage.h"
#include "ObserverWindow.h"
#include "RecordingReporter.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

using test::ObserverWindow;
using test::pumpUntil;

constexpr int kLeft = 100, kTop = 100;

class CursorPointerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.focused()); }

  test::RecordingReporter reporter;
  CursorPointer pointer{reporter};
  ObserverWindow window{kLeft, kTop, 400, 300};
};

TEST_F(CursorPointerTest, ASetPositionReadsBackAndSmallStepsAddUp) {
  pointer.setPosition(300, 250);
  PointerPosition at = pointer.position();
  EXPECT_EQ(at.x, 300);
  EXPECT_EQ(at.y, 250);
  // The way the direction actions move: read, add, set.
  for (int step = 0; step < 5; ++step) {
    const PointerPosition now = pointer.position();
    pointer.setPosition(now.x + 1 + step, now.y - 1);
  }
  at = pointer.position();
  EXPECT_EQ(at.x, 300 + 5 + 10);
  EXPECT_EQ(at.y, 245);
  POINT system{};
  ASSERT_TRUE(GetCursorPos(&system));
  EXPECT_EQ(system.x, 315);
  EXPECT_EQ(system.y, 245);
  EXPECT_EQ(reporter.count("failed"), 0u);
}

TEST_F(CursorPointerTest, ThePositionIsTheSystemsNotTheLastOneSet) {
  // The system keeps the pointer on the screen, whose bottom lies well
  // above 5000 on the test display.
  const int bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
  ASSERT_GT(bottom, 0);
  ASSERT_LT(bottom, 5000);
  pointer.setPosition(-40, 5000);
  const PointerPosition at = pointer.position();
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, bottom);
  SetCursorPos(12, 34);
  EXPECT_EQ(pointer.position().x, 12);
  EXPECT_EQ(pointer.position().y, 34);
}

TEST_F(CursorPointerTest, EachButtonGoesDownAndUpWhereThePointerIs) {
  struct ButtonCase {
    std::uint32_t down, up;
    UINT downMessage, upMessage;
  };
  const ButtonCase cases[] = {
      {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
      {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, WM_RBUTTONDOWN, WM_RBUTTONUP},
      {0x0020 /* MIDDLEDOWN */, 0x0040 /* MIDDLEUP */, WM_MBUTTONDOWN, WM_MBUTTONUP},
  };
  int x = 150;
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.downMessage);
    window.clear();
    x += 37;
    pointer.setPosition(x, 222);
    pointer.mouse_event(c.down);
    ASSERT_TRUE(pumpUntil([&] { return window.seen().size() >= 1; }));
    pointer.mouse_event(c.up);
    ASSERT_TRUE(pumpUntil([&] { return window.seen().size() >= 2; }));
    ASSERT_EQ(window.seen().size(), 2u);
    const test::SeenMessage down = window.seen()[0], up = window.seen()[1];
    EXPECT_EQ(down.message, c.downMessage);
    EXPECT_EQ(up.message, c.upMessage);
    // Client coordinates: the window has no frame.
    EXPECT_EQ(static_cast<short>(LOWORD(down.lParam)), x - kLeft);
    EXPECT_EQ(static_cast<short>(HIWORD(down.lParam)), 222 - kTop);
    EXPECT_EQ(up.lParam, down.lParam);
  }
}

TEST_F(CursorPointerTest, AHeldButtonDragsAcrossMoves) {
  pointer.setPosition(200, 200);
  pointer.mouse_event(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(pumpUntil([&] { return !window.seen().empty(); }));
  pointer.setPosition(260, 230);
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  pointer.mouse_event(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(pumpUntil([&] { return window.seen().size() >= 2; }));
  EXPECT_EQ(window.seen()[1].message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(LOWORD(window.seen()[1].lParam), 160);
  EXPECT_EQ(HIWORD(window.seen()[1].lParam), 130);
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
}

TEST_F(CursorPointerTest, TellsWhichServiceMovesThePointer) {
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].kind, "using");
  EXPECT_EQ(reporter.reports[0].service, "Maus");
}

}  // namespace
}  // namespace fw::windows

namespace fw::windows {
namespace {

// Stand-in cursor calls that refuse while `refusing` holds, as the system
// does while another desktop (a password prompt) is in front.
bool refusing = false;
POINT cursor{};

BOOL WINAPI standInGet(LPPOINT where) {
  if (refusing) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *where = cursor;
  return TRUE;
}

BOOL WINAPI standInSet(int x, int y) {
  if (refusing) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  cursor = {x, y};
  return TRUE;
}

TEST(CursorPointerRefused, ARunOfRefusalsIsOneLogLineAndThePositionStaysTheLastSeen) {
  refusing = false;
  cursor = {40, 50};
  test::RecordingReporter reporter;
  CursorPointer pointer{reporter, CursorCalls{&standInGet, &standInSet}};
  EXPECT_EQ(pointer.position().x, 40);
  refusing = true;
  for (int tick = 0; tick < 20; ++tick) {
    const PointerPosition at = pointer.position();
    EXPECT_EQ(at.x, 40);
    EXPECT_EQ(at.y, 50);
    pointer.setPosition(at.x + 3, at.y);
  }
  ASSERT_EQ(reporter.count("failed"), 1u);
  EXPECT_EQ(reporter.of("failed")[0].service, "Maus");
  const std::string quoted = " fehlgeschlagen (Systemmeldung: \"" + systemErrorText(ERROR_ACCESS_DENIED) + "\")";
  EXPECT_EQ(reporter.of("failed")[0].text, "GetCursorPos" + quoted);
  EXPECT_EQ(one_language::englishWordsIn(reporter.of("failed")[0].text), std::vector<std::string>{});
  // Through again, then refused again: a new run, a new line.
  refusing = false;
  pointer.setPosition(70, 80);
  EXPECT_EQ(cursor.x, 70);
  refusing = true;
  pointer.setPosition(71, 80);
  ASSERT_EQ(reporter.count("failed"), 2u);
  EXPECT_EQ(reporter.of("failed")[1].text, "SetCursorPos(71, 80)" + quoted);
  EXPECT_EQ(pointer.position().x, 70);
}

}  // namespace
}  // namespace fw::windows
