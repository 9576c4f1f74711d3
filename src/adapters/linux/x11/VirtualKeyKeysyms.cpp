#include "linux/x11/VirtualKeyKeysyms.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "keys/VirtualKeyCodes.h"

namespace fw::x11 {

namespace {

using namespace fw::vk;

// Sorted by code. Letters are the unshifted keysyms: a code names a key,
// and Shift is a key of its own. Arrows and the editing block are the same
// keys with or without the extended flag (a Windows program sees VK_LEFT
// either way); the flag picks the right-hand Ctrl and Alt and the numpad
// Enter.
constexpr VirtualKeyKeysym kTable[] = {
    {VK_CANCEL, XK_Break, 0},
    {VK_BACK, XK_BackSpace, 0},
    {VK_TAB, XK_Tab, 0},
    {VK_CLEAR, XK_KP_Begin, 0},  // numpad 5 without Num Lock
    {VK_RETURN, XK_Return, XK_KP_Enter},
    {VK_SHIFT, XK_Shift_L, 0},
    {VK_CONTROL, XK_Control_L, XK_Control_R},
    {VK_MENU, XK_Alt_L, XK_Alt_R},
    {VK_PAUSE, XK_Pause, 0},
    {VK_CAPITAL, XK_Caps_Lock, 0},
    {VK_ESCAPE, XK_Escape, 0},
    {VK_SPACE, XK_space, 0},
    {VK_PRIOR, XK_Prior, 0},  // Page Up
    {VK_NEXT, XK_Next, 0},    // Page Down
    {VK_END, XK_End, 0},
    {VK_HOME, XK_Home, 0},
    {VK_LEFT, XK_Left, 0},
    {VK_UP, XK_Up, 0},
    {VK_RIGHT, XK_Right, 0},
    {VK_DOWN, XK_Down, 0},
    {VK_SELECT, XK_Select, 0},
    {VK_PRINT, XK_Print, 0},
    {VK_EXECUTE, XK_Execute, 0},
    {VK_SNAPSHOT, XK_Print, 0},
    {VK_INSERT, XK_Insert, 0},
    {VK_DELETE, XK_Delete, 0},
    {VK_HELP, XK_Help, 0},
    {'0', XK_0, 0}, {'1', XK_1, 0}, {'2', XK_2, 0}, {'3', XK_3, 0}, {'4', XK_4, 0},
    {'5', XK_5, 0}, {'6', XK_6, 0}, {'7', XK_7, 0}, {'8', XK_8, 0}, {'9', XK_9, 0},
    {'A', XK_a, 0}, {'B', XK_b, 0}, {'C', XK_c, 0}, {'D', XK_d, 0}, {'E', XK_e, 0},
    {'F', XK_f, 0}, {'G', XK_g, 0}, {'H', XK_h, 0}, {'I', XK_i, 0}, {'J', XK_j, 0},
    {'K', XK_k, 0}, {'L', XK_l, 0}, {'M', XK_m, 0}, {'N', XK_n, 0}, {'O', XK_o, 0},
    {'P', XK_p, 0}, {'Q', XK_q, 0}, {'R', XK_r, 0}, {'S', XK_s, 0}, {'T', XK_t, 0},
    {'U', XK_u, 0}, {'V', XK_v, 0}, {'W', XK_w, 0}, {'X', XK_x, 0}, {'Y', XK_y, 0},
    {'Z', XK_z, 0},
    {VK_LWIN, XK_Super_L, 0},
    {VK_RWIN, XK_Super_R, 0},
    {VK_APPS, XK_Menu, 0},
    {VK_SLEEP, XF86XK_Sleep, 0},
    {VK_NUMPAD0, XK_KP_0, 0}, {VK_NUMPAD1, XK_KP_1, 0}, {VK_NUMPAD2, XK_KP_2, 0}, {VK_NUMPAD3, XK_KP_3, 0},
    {VK_NUMPAD4, XK_KP_4, 0}, {VK_NUMPAD5, XK_KP_5, 0}, {VK_NUMPAD6, XK_KP_6, 0}, {VK_NUMPAD7, XK_KP_7, 0},
    {VK_NUMPAD8, XK_KP_8, 0}, {VK_NUMPAD9, XK_KP_9, 0},
    {VK_MULTIPLY, XK_KP_Multiply, 0},
    {VK_ADD, XK_KP_Add, 0},
    {VK_SEPARATOR, XK_KP_Separator, 0},
    {VK_SUBTRACT, XK_KP_Subtract, 0},
    {VK_DECIMAL, XK_KP_Decimal, 0},
    {VK_DIVIDE, XK_KP_Divide, 0},
    {VK_F1, XK_F1, 0}, {VK_F2, XK_F2, 0}, {VK_F3, XK_F3, 0}, {VK_F4, XK_F4, 0},
    {VK_F5, XK_F5, 0}, {VK_F6, XK_F6, 0}, {VK_F7, XK_F7, 0}, {VK_F8, XK_F8, 0},
    {VK_F9, XK_F9, 0}, {VK_F10, XK_F10, 0}, {VK_F11, XK_F11, 0}, {VK_F12, XK_F12, 0},
    {VK_F13, XK_F13, 0}, {VK_F14, XK_F14, 0}, {VK_F15, XK_F15, 0}, {VK_F16, XK_F16, 0},
    {VK_F17, XK_F17, 0}, {VK_F18, XK_F18, 0}, {VK_F19, XK_F19, 0}, {VK_F20, XK_F20, 0},
    {VK_F21, XK_F21, 0}, {VK_F22, XK_F22, 0}, {VK_F23, XK_F23, 0}, {VK_F24, XK_F24, 0},
    {VK_NUMLOCK, XK_Num_Lock, 0},
    {VK_SCROLL, XK_Scroll_Lock, 0},
    {VK_LSHIFT, XK_Shift_L, 0}, {VK_RSHIFT, XK_Shift_R, 0},
    {VK_LCONTROL, XK_Control_L, 0}, {VK_RCONTROL, XK_Control_R, 0},
    {VK_LMENU, XK_Alt_L, 0}, {VK_RMENU, XK_Alt_R, 0},
    {VK_BROWSER_BACK, XF86XK_Back, 0},
    {VK_BROWSER_FORWARD, XF86XK_Forward, 0},
    {VK_BROWSER_REFRESH, XF86XK_Reload, 0},
    {VK_BROWSER_STOP, XF86XK_Stop, 0},
    {VK_BROWSER_SEARCH, XF86XK_Search, 0},
    {VK_BROWSER_FAVORITES, XF86XK_Favorites, 0},
    {VK_BROWSER_HOME, XF86XK_HomePage, 0},
    {VK_VOLUME_MUTE, XF86XK_AudioMute, 0},
    {VK_VOLUME_DOWN, XF86XK_AudioLowerVolume, 0},
    {VK_VOLUME_UP, XF86XK_AudioRaiseVolume, 0},
    {VK_MEDIA_NEXT_TRACK, XF86XK_AudioNext, 0},
    {VK_MEDIA_PREV_TRACK, XF86XK_AudioPrev, 0},
    {VK_MEDIA_STOP, XF86XK_AudioStop, 0},
    {VK_MEDIA_PLAY_PAUSE, XF86XK_AudioPlay, 0},
    {VK_LAUNCH_MAIL, XF86XK_Mail, 0},
    {VK_LAUNCH_MEDIA_SELECT, XF86XK_AudioMedia, 0},
    {VK_LAUNCH_APP1, XF86XK_MyComputer, 0},
    {VK_LAUNCH_APP2, XF86XK_Calculator, 0},
    {VK_OEM_1, XK_semicolon, 0},
    {VK_OEM_PLUS, XK_equal, 0},
    {VK_OEM_COMMA, XK_comma, 0},
    {VK_OEM_MINUS, XK_minus, 0},
    {VK_OEM_PERIOD, XK_period, 0},
    {VK_OEM_2, XK_slash, 0},
    {VK_OEM_3, XK_grave, 0},
    {VK_OEM_4, XK_bracketleft, 0},
    {VK_OEM_5, XK_backslash, 0},
    {VK_OEM_6, XK_bracketright, 0},
    {VK_OEM_7, XK_apostrophe, 0},
    {VK_OEM_8, XK_grave, 0},    // the key left of 1 on British keyboards
    {VK_OEM_102, XK_less, 0},  // the extra key beside the left Shift
};

static_assert(std::is_sorted(std::begin(kTable), std::end(kTable),
                             [](const VirtualKeyKeysym& a, const VirtualKeyKeysym& b) { return a.vk < b.vk; }),
              "keysymFor searches the table by halves");

constexpr std::pair<Keysym, Keysym> kStandIns[] = {
    {XK_Alt_R, XK_ISO_Level3_Shift},
    {XK_Super_R, XK_Super_L},
    {XK_KP_Begin, XK_KP_5},
    // The browser's Stop key is Cancel in the usual keymaps, Reload its
    // Refresh key; older ones name them otherwise.
    {XF86XK_Stop, XK_Cancel},
    {XF86XK_Reload, XF86XK_Refresh},
};

}  // namespace

Keysym keysymFor(std::uint8_t vk, bool extended) {
  const auto* end = std::end(kTable);
  const auto* row = std::lower_bound(std::begin(kTable), end, vk,
                                     [](const VirtualKeyKeysym& r, std::uint8_t v) { return r.vk < v; });
  if (row == end || row->vk != vk) return 0;
  return extended && row->extendedKeysym ? row->extendedKeysym : row->keysym;
}

Keysym standInFor(Keysym keysym) {
  for (const auto& [wanted, standIn] : kStandIns)
    if (wanted == keysym) return standIn;
  return 0;
}

}  // namespace fw::x11
