#pragma once
// The windows' designs are made at 96 dots per inch: every place, size and
// font height of the models is in those units, and the view turns them
// into the pixels of the window's monitor. The models never learn the DPI.
#include <windows.h>

namespace fw::winui {

inline constexpr int kDesignDpi = 96;

// The DPI of the monitor a window is on (the manifest makes the program
// aware of each monitor's); the system's where Windows cannot tell (before
// Windows 10 1607, and some wine versions).
int windowDpi(HWND hwnd);

// A length of the design in pixels at a DPI, rounded to the nearest.
inline int scaled(int design, int dpi) { return MulDiv(design, dpi, kDesignDpi); }

}  // namespace fw::winui
