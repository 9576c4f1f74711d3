#include "linux/evdev/VirtualKeyEvdev.h"

#include <linux/input-event-codes.h>

#include "keys/VirtualKeyCodes.h"

#include <algorithm>
#include <iterator>

namespace fw::evdev {

namespace {

// Sorted by code, one code a line by its Windows name. Letters and digits
// are keys, not characters: Shift is a key of its own. Arrows and the
// editing block are the same keys with or without the extended flag (a
// Windows program sees VK_LEFT either way); the flag picks the right-hand
// Ctrl and Alt and the numpad Enter.
constexpr VirtualKeyEvdev kTable[] = {
    {vk::VK_CANCEL, KEY_BREAK, 0},
    {vk::VK_BACK, KEY_BACKSPACE, 0},
    {vk::VK_TAB, KEY_TAB, 0},
    {vk::VK_CLEAR, KEY_KP5, 0},  // numpad 5 without Num Lock
    {vk::VK_RETURN, KEY_ENTER, KEY_KPENTER},
    {vk::VK_SHIFT, KEY_LEFTSHIFT, 0},
    {vk::VK_CONTROL, KEY_LEFTCTRL, KEY_RIGHTCTRL},
    {vk::VK_MENU, KEY_LEFTALT, KEY_RIGHTALT},
    {vk::VK_PAUSE, KEY_PAUSE, 0},
    {vk::VK_CAPITAL, KEY_CAPSLOCK, 0},
    {vk::VK_ESCAPE, KEY_ESC, 0},
    {vk::VK_SPACE, KEY_SPACE, 0},
    {vk::VK_PRIOR, KEY_PAGEUP, 0},
    {vk::VK_NEXT, KEY_PAGEDOWN, 0},
    {vk::VK_END, KEY_END, 0},
    {vk::VK_HOME, KEY_HOME, 0},
    {vk::VK_LEFT, KEY_LEFT, 0},
    {vk::VK_UP, KEY_UP, 0},
    {vk::VK_RIGHT, KEY_RIGHT, 0},
    {vk::VK_DOWN, KEY_DOWN, 0},
    {vk::VK_SELECT, KEY_SELECT, 0},
    {vk::VK_PRINT, KEY_PRINT, 0},
    {vk::VK_SNAPSHOT, KEY_SYSRQ, 0},  // the Print Screen key
    {vk::VK_INSERT, KEY_INSERT, 0},
    {vk::VK_DELETE, KEY_DELETE, 0},
    {vk::VK_HELP, KEY_HELP, 0},
    {'0', KEY_0, 0},
    {'1', KEY_1, 0},
    {'2', KEY_2, 0},
    {'3', KEY_3, 0},
    {'4', KEY_4, 0},
    {'5', KEY_5, 0},
    {'6', KEY_6, 0},
    {'7', KEY_7, 0},
    {'8', KEY_8, 0},
    {'9', KEY_9, 0},
    {'A', KEY_A, 0},
    {'B', KEY_B, 0},
    {'C', KEY_C, 0},
    {'D', KEY_D, 0},
    {'E', KEY_E, 0},
    {'F', KEY_F, 0},
    {'G', KEY_G, 0},
    {'H', KEY_H, 0},
    {'I', KEY_I, 0},
    {'J', KEY_J, 0},
    {'K', KEY_K, 0},
    {'L', KEY_L, 0},
    {'M', KEY_M, 0},
    {'N', KEY_N, 0},
    {'O', KEY_O, 0},
    {'P', KEY_P, 0},
    {'Q', KEY_Q, 0},
    {'R', KEY_R, 0},
    {'S', KEY_S, 0},
    {'T', KEY_T, 0},
    {'U', KEY_U, 0},
    {'V', KEY_V, 0},
    {'W', KEY_W, 0},
    {'X', KEY_X, 0},
    {'Y', KEY_Y, 0},
    {'Z', KEY_Z, 0},
    {vk::VK_LWIN, KEY_LEFTMETA, 0},
    {vk::VK_RWIN, KEY_RIGHTMETA, 0},
    {vk::VK_APPS, KEY_COMPOSE, 0},  // the menu key
    {vk::VK_SLEEP, KEY_SLEEP, 0},
    {vk::VK_NUMPAD0, KEY_KP0, 0},
    {vk::VK_NUMPAD1, KEY_KP1, 0},
    {vk::VK_NUMPAD2, KEY_KP2, 0},
    {vk::VK_NUMPAD3, KEY_KP3, 0},
    {vk::VK_NUMPAD4, KEY_KP4, 0},
    {vk::VK_NUMPAD5, KEY_KP5, 0},
    {vk::VK_NUMPAD6, KEY_KP6, 0},
    {vk::VK_NUMPAD7, KEY_KP7, 0},
    {vk::VK_NUMPAD8, KEY_KP8, 0},
    {vk::VK_NUMPAD9, KEY_KP9, 0},
    {vk::VK_MULTIPLY, KEY_KPASTERISK, 0},
    {vk::VK_ADD, KEY_KPPLUS, 0},
    {vk::VK_SEPARATOR, KEY_KPCOMMA, 0},
    {vk::VK_SUBTRACT, KEY_KPMINUS, 0},
    {vk::VK_DECIMAL, KEY_KPDOT, 0},
    {vk::VK_DIVIDE, KEY_KPSLASH, 0},
    {vk::VK_F1, KEY_F1, 0},
    {vk::VK_F2, KEY_F2, 0},
    {vk::VK_F3, KEY_F3, 0},
    {vk::VK_F4, KEY_F4, 0},
    {vk::VK_F5, KEY_F5, 0},
    {vk::VK_F6, KEY_F6, 0},
    {vk::VK_F7, KEY_F7, 0},
    {vk::VK_F8, KEY_F8, 0},
    {vk::VK_F9, KEY_F9, 0},
    {vk::VK_F10, KEY_F10, 0},
    {vk::VK_F11, KEY_F11, 0},
    {vk::VK_F12, KEY_F12, 0},
    {vk::VK_F13, KEY_F13, 0},
    {vk::VK_F14, KEY_F14, 0},
    {vk::VK_F15, KEY_F15, 0},
    {vk::VK_F16, KEY_F16, 0},
    {vk::VK_F17, KEY_F17, 0},
    {vk::VK_F18, KEY_F18, 0},
    {vk::VK_F19, KEY_F19, 0},
    {vk::VK_F20, KEY_F20, 0},
    {vk::VK_F21, KEY_F21, 0},
    {vk::VK_F22, KEY_F22, 0},
    {vk::VK_F23, KEY_F23, 0},
    {vk::VK_F24, KEY_F24, 0},
    {vk::VK_NUMLOCK, KEY_NUMLOCK, 0},
    {vk::VK_SCROLL, KEY_SCROLLLOCK, 0},
    {vk::VK_LSHIFT, KEY_LEFTSHIFT, 0},
    {vk::VK_RSHIFT, KEY_RIGHTSHIFT, 0},
    {vk::VK_LCONTROL, KEY_LEFTCTRL, 0},
    {vk::VK_RCONTROL, KEY_RIGHTCTRL, 0},
    {vk::VK_LMENU, KEY_LEFTALT, 0},
    {vk::VK_RMENU, KEY_RIGHTALT, 0},
    {vk::VK_BROWSER_BACK, KEY_BACK, 0},
    {vk::VK_BROWSER_FORWARD, KEY_FORWARD, 0},
    {vk::VK_BROWSER_REFRESH, KEY_REFRESH, 0},
    {vk::VK_BROWSER_STOP, KEY_STOP, 0},
    {vk::VK_BROWSER_SEARCH, KEY_SEARCH, 0},
    {vk::VK_BROWSER_FAVORITES, KEY_BOOKMARKS, 0},
    {vk::VK_BROWSER_HOME, KEY_HOMEPAGE, 0},
    {vk::VK_VOLUME_MUTE, KEY_MUTE, 0},
    {vk::VK_VOLUME_DOWN, KEY_VOLUMEDOWN, 0},
    {vk::VK_VOLUME_UP, KEY_VOLUMEUP, 0},
    {vk::VK_MEDIA_NEXT_TRACK, KEY_NEXTSONG, 0},
    {vk::VK_MEDIA_PREV_TRACK, KEY_PREVIOUSSONG, 0},
    {vk::VK_MEDIA_STOP, KEY_STOPCD, 0},
    {vk::VK_MEDIA_PLAY_PAUSE, KEY_PLAYPAUSE, 0},
    {vk::VK_LAUNCH_MAIL, KEY_MAIL, 0},
    {vk::VK_LAUNCH_MEDIA_SELECT, KEY_MEDIA, 0},
    {vk::VK_LAUNCH_APP1, KEY_COMPUTER, 0},
    {vk::VK_LAUNCH_APP2, KEY_CALC, 0},
    {vk::VK_OEM_1, KEY_SEMICOLON, 0},
    {vk::VK_OEM_PLUS, KEY_EQUAL, 0},
    {vk::VK_OEM_COMMA, KEY_COMMA, 0},
    {vk::VK_OEM_MINUS, KEY_MINUS, 0},
    {vk::VK_OEM_PERIOD, KEY_DOT, 0},
    {vk::VK_OEM_2, KEY_SLASH, 0},
    {vk::VK_OEM_3, KEY_GRAVE, 0},
    {vk::VK_OEM_4, KEY_LEFTBRACE, 0},
    {vk::VK_OEM_5, KEY_BACKSLASH, 0},
    {vk::VK_OEM_6, KEY_RIGHTBRACE, 0},
    {vk::VK_OEM_7, KEY_APOSTROPHE, 0},
    {vk::VK_OEM_8, KEY_GRAVE, 0},  // left of 1 on British keyboards
    {vk::VK_OEM_102, KEY_102ND, 0},  // the extra key beside the left Shift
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
