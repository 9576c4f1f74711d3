/* The resource ids of the program's pictures, shared by the resource
   script (read by windres) and the view. */
#pragma once

#define FW_ICON_PROGRAM 1
#define FW_ICON_TRAY_YELLOW 2
#define FW_ICON_TRAY_GREEN 3
#define FW_ICON_TRAY_BLUE 4

#define FW_BITMAP_BACKGROUND 101
#define FW_BITMAP_INFO 102
#define FW_BITMAP_SWITCH_ACTIVE 103
#define FW_BITMAP_SWITCH_INACTIVE 104
#define FW_BITMAP_ABOUT 105
#define FW_BITMAP_TRAY_YELLOW 106
#define FW_BITMAP_TRAY_GREEN 107
#define FW_BITMAP_TRAY_BLUE 108
