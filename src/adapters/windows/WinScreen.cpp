#include "WinScreen.h"

#include <windows.h>

namespace fw::windows {

namespace {

// The program is aware of the screen's scale (its manifest): the system
// gives it the screen in pixels, which become the windows' design units
// (96 dpi) at the screen's DPI.
int designUnits(int pixels, int dpi) { return dpi > 0 ? MulDiv(pixels, 96, dpi) : pixels; }

}  // namespace

ScreenSize WinScreen::size() const {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return {designUnits(GetSystemMetrics(SM_CXSCREEN), dpi), designUnits(GetSystemMetrics(SM_CYSCREEN), dpi)};
}

}  // namespace fw::windows
