// The Win32 view under the user's mouse: clicks made through the system's
// input, on the whole display, so that no other test's window may lie
// beside it. The core's headers first: windows.h defines its key names as
// macros.
#include "WindowsFixture.h"
#include "model/Control.h"

#include <gtest/gtest.h>

#include <memory>

#include "ProgramWindows.h"
#include "Pump.h"
#include "Widgets.h"

namespace {

using fw::winui::ProgramWindows;
using fw::winui::testing::pump;

struct Mouse : fw::winui::testing::WindowsFixture {};

// A click of the mouse at a point of the screen, as the user makes it.
void clickAt(POINT at) {
  SetCursorPos(at.x, at.y);
  INPUT press[2] = {};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, press, sizeof(INPUT));
}

// Pumps for a while of real time: the system's own mouse handling runs in
// the messages it sends itself.
void pumpFor(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (GetTickCount() < end) {
    pump();
    Sleep(10);
  }
}

// The port list refills itself as it opens; the list must stay open and
// take the click on a row, and the window must hear the mouse after it.
TEST_F(Mouse, ThePortListOpensOnAClickOfItsArrowAndTakesAClickOnARow) {
  HWND main = windows->main().handle();
  HWND combo = handleOf(windows->main(), "ComComboBox1");
  ASSERT_TRUE(IsWindowVisible(combo));
  SetForegroundWindow(main);
  pumpFor(200);
  serial.setPorts({"COM1", "COM4", "COM21"});
  int changes = 0;
  form1().ComComboBox1.onChange = [&changes] { ++changes; };

  RECT box;
  GetWindowRect(combo, &box);
  clickAt({box.right - 6, (box.top + box.bottom) / 2});
  pumpFor(500);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof parts;
  ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the list did not open";
  ASSERT_TRUE(IsWindowVisible(parts.hwndList));
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);

  RECT row;
  SendMessageW(parts.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  POINT inRow{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ClientToScreen(parts.hwndList, &inRow);
  clickAt(inRow);
  pumpFor(500);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(form1().ComComboBox1.itemIndex(), 2);
  EXPECT_EQ(changes, 1);

  int clicks = 0;
  form1().Button4.onClick = [&clicks] { ++clicks; };
  RECT button;
  GetWindowRect(handleOf(windows->main(), "Button4"), &button);
  clickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
  pumpFor(500);
  EXPECT_EQ(clicks, 1) << "the window no longer hears the mouse";
}

}  // namespace
