#include "WinScreen.h"

#include <windows.h>

namespace fw::windows {

ScreenSize WinScreen::size() const { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace fw::windows
