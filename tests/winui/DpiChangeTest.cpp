// A window moved to a monitor of another DPI (WM_DPICHANGED, as Windows
// sends it) takes the place Windows suggests and lays itself out anew: its
// client area, its controls' places and its fonts at the new DPI, none of
// them over another; and back again.
// The core's headers first: windows.h defines its key names as macros.
#include "WindowsFixture.h"

#include <gtest/gtest.h>

namespace {

using fw::winui::FormWindow;

SIZE clientSize(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return {r.right, r.bottom};
}

LONG fontHeight(HWND hwnd) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

RECT placeOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void moveToDpi(FormWindow& window, int dpi, const RECT& suggested) {
  SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  fw::winui::testing::pump();
}

struct DpiChange : fw::winui::testing::WindowsFixture {};

TEST_F(DpiChange, TheMainWindowLaysItselfOutAtTheNewDpiWhereWindowsSuggestsAndBack) {
  FormWindow& main = windows->main();
  const int before = main.dpi();
  HWND button = handleOf(main, "Button4");
  const fw::Place& place = form1().Button4.place();
  for (const int dpi : {before * 3 / 2, before * 2, before}) {
    SCOPED_TRACE(dpi);
    const RECT suggested{40, 30, 40 + 600, 30 + 500};
    moveToDpi(main, dpi, suggested);
    EXPECT_EQ(main.dpi(), dpi);
    RECT frame;
    GetWindowRect(main.handle(), &frame);
    EXPECT_EQ(frame.left, suggested.left);
    EXPECT_EQ(frame.top, suggested.top);
    EXPECT_EQ(clientSize(main.handle()).cx, MulDiv(fw::TForm1::kNarrowClientWidth, dpi, 96));
    EXPECT_EQ(clientSize(main.handle()).cy, MulDiv(form1().clientHeight(), dpi, 96));
    const RECT at = placeOf(button);
    EXPECT_EQ(at.left, MulDiv(place.left, dpi, 96));
    EXPECT_EQ(at.top, MulDiv(place.top, dpi, 96));
    EXPECT_EQ(at.right - at.left, MulDiv(place.width, dpi, 96));
    // The window's 8 points.
    EXPECT_EQ(fontHeight(button), -MulDiv(8, dpi, 72));
    // A drawn label follows as well.
    const RECT label = windows->main().widgetOf("Label11")->bounds();
    EXPECT_EQ(label.left, MulDiv(form1().Label11.place().left, dpi, 96));
  }
}

}  // namespace
