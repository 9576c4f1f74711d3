#pragma once
// The program's own pictures, bitmaps and icons made from the SVGs at build
// time and linked in as resources, found by the names the window designs
// give them. The tray adapter takes its icons from here too.
#include <windows.h>

#include <string_view>

#include "platform/Tray.h"

namespace fw::winui {

// The resource id of a design's picture name on a window, or 0 for a name
// without a picture. The same name can mean different pictures on
// different windows (Image1 is each window's background).
int pictureId(std::string_view formName, std::string_view pictureName);

// The picture as a 32-bit bitmap with premultiplied alpha, as AlphaBlend
// draws it; loaded once, kept for the program's life; nullptr when the
// resource is missing (said once on standard error).
HBITMAP pictureBitmap(int id);

HICON trayIcon(TrayIcon icon);
HICON programIcon();

}  // namespace fw::winui
