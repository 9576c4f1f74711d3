#include "linux/evdev/VirtualKeyEvdev.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <iterator>

namespace fw::evdev {

namespace {

// Sorted by code, one code a line with its Windows name. Letters and digits
// are keys, not characters: Shift is a key of its own. Arrows and the
// editing block are the same keys with or without the extended flag (a
// Windows program sees VK_LEFT either way); the flag picks the right-hand
// Ctrl and Alt and the numpad Enter.
constexpr VirtualKeyEvdev kTable[] = {
    {0x03, KEY_BREAK, 0},              // VK_CANCEL
    {0x08, KEY_BACKSPACE, 0},          // VK_BACK
    {0x09, KEY_TAB, 0},                // VK_TAB
    {0x0C, KEY_KP5, 0},                // VK_CLEAR, numpad 5 without Num Lock
    {0x0D, KEY_ENTER, KEY_KPENTER},    // VK_RETURN
    {0x10, KEY_LEFTSHIFT, 0},          // VK_SHIFT
    {0x11, KEY_LEFTCTRL, KEY_RIGHTCTRL},  // VK_CONTROL
    {0x12, KEY_LEFTALT, KEY_RIGHTALT},    // VK_MENU
    {0x13, KEY_PAUSE, 0},              // VK_PAUSE
    {0x14, KEY_CAPSLOCK, 0},           // VK_CAPITAL
    {0x1B, KEY_ESC, 0},                // VK_ESCAPE
    {0x20, KEY_SPACE, 0},              // VK_SPACE
    {0x21, KEY_PAGEUP, 0},             // VK_PRIOR
    {0x22, KEY_PAGEDOWN, 0},           // VK_NEXT
    {0x23, KEY_END, 0},                // VK_END
    {0x24, KEY_HOME, 0},               // VK_HOME
    {0x25, KEY_LEFT, 0},               // VK_LEFT
    {0x26, KEY_UP, 0},                 // VK_UP
    {0x27, KEY_RIGHT, 0},              // VK_RIGHT
    {0x28, KEY_DOWN, 0},               // VK_DOWN
    {0x29, KEY_SELECT, 0},             // VK_SELECT
    {0x2A, KEY_PRINT, 0},              // VK_PRINT
    {0x2C, KEY_SYSRQ, 0},              // VK_SNAPSHOT, the Print Screen key
    {0x2D, KEY_INSERT, 0},             // VK_INSERT
    {0x2E, KEY_DELETE, 0},             // VK_DELETE
    {0x2F, KEY_HELP, 0},               // VK_HELP
    {0x30, KEY_0, 0},                  // VK_0
    {0x31, KEY_1, 0},                  // VK_1
    {0x32, KEY_2, 0},                  // VK_2
    {0x33, KEY_3, 0},                  // VK_3
    {0x34, KEY_4, 0},                  // VK_4
    {0x35, KEY_5, 0},                  // VK_5
    {0x36, KEY_6, 0},                  // VK_6
    {0x37, KEY_7, 0},                  // VK_7
    {0x38, KEY_8, 0},                  // VK_8
    {0x39, KEY_9, 0},                  // VK_9
    {0x41, KEY_A, 0},                  // VK_A
    {0x42, KEY_B, 0},                  // VK_B
    {0x43, KEY_C, 0},                  // VK_C
    {0x44, KEY_D, 0},                  // VK_D
    {0x45, KEY_E, 0},                  // VK_E
    {0x46, KEY_F, 0},                  // VK_F
    {0x47, KEY_G, 0},                  // VK_G
    {0x48, KEY_H, 0},                  // VK_H
    {0x49, KEY_I, 0},                  // VK_I
    {0x4A, KEY_J, 0},                  // VK_J
    {0x4B, KEY_K, 0},                  // VK_K
    {0x4C, KEY_L, 0},                  // VK_L
    {0x4D, KEY_M, 0},                  // VK_M
    {0x4E, KEY_N, 0},                  // VK_N
    {0x4F, KEY_O, 0},                  // VK_O
    {0x50, KEY_P, 0},                  // VK_P
    {0x51, KEY_Q, 0},                  // VK_Q
    {0x52, KEY_R, 0},                  // VK_R
    {0x53, KEY_S, 0},                  // VK_S
    {0x54, KEY_T, 0},                  // VK_T
    {0x55, KEY_U, 0},                  // VK_U
    {0x56, KEY_V, 0},                  // VK_V
    {0x57, KEY_W, 0},                  // VK_W
    {0x58, KEY_X, 0},                  // VK_X
    {0x59, KEY_Y, 0},                  // VK_Y
    {0x5A, KEY_Z, 0},                  // VK_Z
    {0x5B, KEY_LEFTMETA, 0},           // VK_LWIN
    {0x5C, KEY_RIGHTMETA, 0},          // VK_RWIN
    {0x5D, KEY_COMPOSE, 0},            // VK_APPS, the menu key
    {0x5F, KEY_SLEEP, 0},              // VK_SLEEP
    {0x60, KEY_KP0, 0},                // VK_NUMPAD0
    {0x61, KEY_KP1, 0},                // VK_NUMPAD1
    {0x62, KEY_KP2, 0},                // VK_NUMPAD2
    {0x63, KEY_KP3, 0},                // VK_NUMPAD3
    {0x64, KEY_KP4, 0},                // VK_NUMPAD4
    {0x65, KEY_KP5, 0},                // VK_NUMPAD5
    {0x66, KEY_KP6, 0},                // VK_NUMPAD6
    {0x67, KEY_KP7, 0},                // VK_NUMPAD7
    {0x68, KEY_KP8, 0},                // VK_NUMPAD8
    {0x69, KEY_KP9, 0},                // VK_NUMPAD9
    {0x6A, KEY_KPASTERISK, 0},         // VK_MULTIPLY
    {0x6B, KEY_KPPLUS, 0},             // VK_ADD
    {0x6C, KEY_KPCOMMA, 0},            // VK_SEPARATOR
    {0x6D, KEY_KPMINUS, 0},            // VK_SUBTRACT
    {0x6E, KEY_KPDOT, 0},              // VK_DECIMAL
    {0x6F, KEY_KPSLASH, 0},            // VK_DIVIDE
    {0x70, KEY_F1, 0},                 // VK_F1
    {0x71, KEY_F2, 0},                 // VK_F2
    {0x72, KEY_F3, 0},                 // VK_F3
    {0x73, KEY_F4, 0},                 // VK_F4
    {0x74, KEY_F5, 0},                 // VK_F5
    {0x75, KEY_F6, 0},                 // VK_F6
    {0x76, KEY_F7, 0},                 // VK_F7
    {0x77, KEY_F8, 0},                 // VK_F8
    {0x78, KEY_F9, 0},                 // VK_F9
    {0x79, KEY_F10, 0},                // VK_F10
    {0x7A, KEY_F11, 0},                // VK_F11
    {0x7B, KEY_F12, 0},                // VK_F12
    {0x7C, KEY_F13, 0},                // VK_F13
    {0x7D, KEY_F14, 0},                // VK_F14
    {0x7E, KEY_F15, 0},                // VK_F15
    {0x7F, KEY_F16, 0},                // VK_F16
    {0x80, KEY_F17, 0},                // VK_F17
    {0x81, KEY_F18, 0},                // VK_F18
    {0x82, KEY_F19, 0},                // VK_F19
    {0x83, KEY_F20, 0},                // VK_F20
    {0x84, KEY_F21, 0},                // VK_F21
    {0x85, KEY_F22, 0},                // VK_F22
    {0x86, KEY_F23, 0},                // VK_F23
    {0x87, KEY_F24, 0},                // VK_F24
    {0x90, KEY_NUMLOCK, 0},            // VK_NUMLOCK
    {0x91, KEY_SCROLLLOCK, 0},         // VK_SCROLL
    {0xA0, KEY_LEFTSHIFT, 0},          // VK_LSHIFT
    {0xA1, KEY_RIGHTSHIFT, 0},         // VK_RSHIFT
    {0xA2, KEY_LEFTCTRL, 0},           // VK_LCONTROL
    {0xA3, KEY_RIGHTCTRL, 0},          // VK_RCONTROL
    {0xA4, KEY_LEFTALT, 0},            // VK_LMENU
    {0xA5, KEY_RIGHTALT, 0},           // VK_RMENU
    {0xA6, KEY_BACK, 0},               // VK_BROWSER_BACK
    {0xA7, KEY_FORWARD, 0},            // VK_BROWSER_FORWARD
    {0xA8, KEY_REFRESH, 0},            // VK_BROWSER_REFRESH
    {0xA9, KEY_STOP, 0},               // VK_BROWSER_STOP
    {0xAA, KEY_SEARCH, 0},             // VK_BROWSER_SEARCH
    {0xAB, KEY_BOOKMARKS, 0},          // VK_BROWSER_FAVORITES
    {0xAC, KEY_HOMEPAGE, 0},           // VK_BROWSER_HOME
    {0xAD, KEY_MUTE, 0},               // VK_VOLUME_MUTE
    {0xAE, KEY_VOLUMEDOWN, 0},         // VK_VOLUME_DOWN
    {0xAF, KEY_VOLUMEUP, 0},           // VK_VOLUME_UP
    {0xB0, KEY_NEXTSONG, 0},           // VK_MEDIA_NEXT_TRACK
    {0xB1, KEY_PREVIOUSSONG, 0},       // VK_MEDIA_PREV_TRACK
    {0xB2, KEY_STOPCD, 0},             // VK_MEDIA_STOP
    {0xB3, KEY_PLAYPAUSE, 0},          // VK_MEDIA_PLAY_PAUSE
    {0xB4, KEY_MAIL, 0},               // VK_LAUNCH_MAIL
    {0xB5, KEY_MEDIA, 0},              // VK_LAUNCH_MEDIA_SELECT
    {0xB6, KEY_COMPUTER, 0},           // VK_LAUNCH_APP1
    {0xB7, KEY_CALC, 0},               // VK_LAUNCH_APP2
    {0xBA, KEY_SEMICOLON, 0},          // VK_OEM_1
    {0xBB, KEY_EQUAL, 0},              // VK_OEM_PLUS
    {0xBC, KEY_COMMA, 0},              // VK_OEM_COMMA
    {0xBD, KEY_MINUS, 0},              // VK_OEM_MINUS
    {0xBE, KEY_DOT, 0},                // VK_OEM_PERIOD
    {0xBF, KEY_SLASH, 0},              // VK_OEM_2
    {0xC0, KEY_GRAVE, 0},              // VK_OEM_3
    {0xDB, KEY_LEFTBRACE, 0},          // VK_OEM_4
    {0xDC, KEY_BACKSLASH, 0},          // VK_OEM_5
    {0xDD, KEY_RIGHTBRACE, 0},         // VK_OEM_6
    {0xDE, KEY_APOSTROPHE, 0},         // VK_OEM_7
    {0xDF, KEY_GRAVE, 0},              // VK_OEM_8, left of 1 on British keyboards
    {0xE2, KEY_102ND, 0},              // VK_OEM_102, the extra key beside the left Shift
};

static_assert(std::is_sorted(std::begin(kTable), std::end(kTable),
                             [](const VirtualKeyEvdev& a, const VirtualKeyEvdev& b) { return a.vk < b.vk; }),
              "evdevKeyFor searches the table by halves");

}  // namespace

std::uint16_t evdevKeyFor(std::uint8_t vk, bool extended) {
  const auto* end = std::end(kTable);
  const auto* row = std::lower_bound(std::begin(kTable), end, vk,
                                     [](const VirtualKeyEvdev& r, std::uint8_t v) { return r.vk < v; });
  if (row == end || row->vk != vk) return 0;
  return extended && row->extendedKey ? row->extendedKey : row->key;
}

}  // namespace fw::evdev
