#include "linux/x11/VirtualKeyKeysyms.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace fw::x11 {

namespace {

// Sorted by code. Letters are the unshifted keysyms: a code names a key,
// and Shift is a key of its own. Arrows and the editing block are the same
// keys with or without the extended flag (a Windows program sees VK_LEFT
// either way); the flag picks the right-hand Ctrl and Alt and the numpad
// Enter.
constexpr VirtualKeyKeysym kTable[] = {
    {0x03, XK_Break, 0},          // VK_CANCEL
    {0x08, XK_BackSpace, 0},      // VK_BACK
    {0x09, XK_Tab, 0},            // VK_TAB
    {0x0C, XK_KP_Begin, 0},       // VK_CLEAR, numpad 5 without Num Lock
    {0x0D, XK_Return, XK_KP_Enter},
    {0x10, XK_Shift_L, 0},        // VK_SHIFT
    {0x11, XK_Control_L, XK_Control_R},
    {0x12, XK_Alt_L, XK_Alt_R},   // VK_MENU
    {0x13, XK_Pause, 0},
    {0x14, XK_Caps_Lock, 0},      // VK_CAPITAL
    {0x1B, XK_Escape, 0},
    {0x20, XK_space, 0},
    {0x21, XK_Prior, 0},          // Page Up
    {0x22, XK_Next, 0},           // Page Down
    {0x23, XK_End, 0},
    {0x24, XK_Home, 0},
    {0x25, XK_Left, 0},
    {0x26, XK_Up, 0},
    {0x27, XK_Right, 0},
    {0x28, XK_Down, 0},
    {0x29, XK_Select, 0},
    {0x2A, XK_Print, 0},          // VK_PRINT
    {0x2B, XK_Execute, 0},
    {0x2C, XK_Print, 0},          // VK_SNAPSHOT
    {0x2D, XK_Insert, 0},
    {0x2E, XK_Delete, 0},
    {0x2F, XK_Help, 0},
    {0x30, XK_0, 0}, {0x31, XK_1, 0}, {0x32, XK_2, 0}, {0x33, XK_3, 0}, {0x34, XK_4, 0},
    {0x35, XK_5, 0}, {0x36, XK_6, 0}, {0x37, XK_7, 0}, {0x38, XK_8, 0}, {0x39, XK_9, 0},
    {0x41, XK_a, 0}, {0x42, XK_b, 0}, {0x43, XK_c, 0}, {0x44, XK_d, 0}, {0x45, XK_e, 0},
    {0x46, XK_f, 0}, {0x47, XK_g, 0}, {0x48, XK_h, 0}, {0x49, XK_i, 0}, {0x4A, XK_j, 0},
    {0x4B, XK_k, 0}, {0x4C, XK_l, 0}, {0x4D, XK_m, 0}, {0x4E, XK_n, 0}, {0x4F, XK_o, 0},
    {0x50, XK_p, 0}, {0x51, XK_q, 0}, {0x52, XK_r, 0}, {0x53, XK_s, 0}, {0x54, XK_t, 0},
    {0x55, XK_u, 0}, {0x56, XK_v, 0}, {0x57, XK_w, 0}, {0x58, XK_x, 0}, {0x59, XK_y, 0},
    {0x5A, XK_z, 0},
    {0x5B, XK_Super_L, 0},        // VK_LWIN
    {0x5C, XK_Super_R, 0},        // VK_RWIN
    {0x5D, XK_Menu, 0},           // VK_APPS
    {0x5F, XF86XK_Sleep, 0},
    {0x60, XK_KP_0, 0}, {0x61, XK_KP_1, 0}, {0x62, XK_KP_2, 0}, {0x63, XK_KP_3, 0},
    {0x64, XK_KP_4, 0}, {0x65, XK_KP_5, 0}, {0x66, XK_KP_6, 0}, {0x67, XK_KP_7, 0},
    {0x68, XK_KP_8, 0}, {0x69, XK_KP_9, 0},
    {0x6A, XK_KP_Multiply, 0},
    {0x6B, XK_KP_Add, 0},
    {0x6C, XK_KP_Separator, 0},
    {0x6D, XK_KP_Subtract, 0},
    {0x6E, XK_KP_Decimal, 0},
    {0x6F, XK_KP_Divide, 0},
    {0x70, XK_F1, 0}, {0x71, XK_F2, 0}, {0x72, XK_F3, 0}, {0x73, XK_F4, 0},
    {0x74, XK_F5, 0}, {0x75, XK_F6, 0}, {0x76, XK_F7, 0}, {0x77, XK_F8, 0},
    {0x78, XK_F9, 0}, {0x79, XK_F10, 0}, {0x7A, XK_F11, 0}, {0x7B, XK_F12, 0},
    {0x7C, XK_F13, 0}, {0x7D, XK_F14, 0}, {0x7E, XK_F15, 0}, {0x7F, XK_F16, 0},
    {0x80, XK_F17, 0}, {0x81, XK_F18, 0}, {0x82, XK_F19, 0}, {0x83, XK_F20, 0},
    {0x84, XK_F21, 0}, {0x85, XK_F22, 0}, {0x86, XK_F23, 0}, {0x87, XK_F24, 0},
    {0x90, XK_Num_Lock, 0},
    {0x91, XK_Scroll_Lock, 0},
    {0xA0, XK_Shift_L, 0}, {0xA1, XK_Shift_R, 0},
    {0xA2, XK_Control_L, 0}, {0xA3, XK_Control_R, 0},
    {0xA4, XK_Alt_L, 0}, {0xA5, XK_Alt_R, 0},
    {0xA6, XF86XK_Back, 0},
    {0xA7, XF86XK_Forward, 0},
    {0xA8, XF86XK_Reload, 0},
    {0xA9, XF86XK_Stop, 0},
    {0xAA, XF86XK_Search, 0},
    {0xAB, XF86XK_Favorites, 0},
    {0xAC, XF86XK_HomePage, 0},
    {0xAD, XF86XK_AudioMute, 0},
    {0xAE, XF86XK_AudioLowerVolume, 0},
    {0xAF, XF86XK_AudioRaiseVolume, 0},
    {0xB0, XF86XK_AudioNext, 0},
    {0xB1, XF86XK_AudioPrev, 0},
    {0xB2, XF86XK_AudioStop, 0},
    {0xB3, XF86XK_AudioPlay, 0},      // play/pause
    {0xB4, XF86XK_Mail, 0},
    {0xB5, XF86XK_AudioMedia, 0},     // VK_LAUNCH_MEDIA_SELECT
    {0xB6, XF86XK_MyComputer, 0},     // VK_LAUNCH_APP1
    {0xB7, XF86XK_Calculator, 0},     // VK_LAUNCH_APP2
    {0xBA, XK_semicolon, 0},          // VK_OEM_1
    {0xBB, XK_equal, 0},              // VK_OEM_PLUS
    {0xBC, XK_comma, 0},              // VK_OEM_COMMA
    {0xBD, XK_minus, 0},              // VK_OEM_MINUS
    {0xBE, XK_period, 0},             // VK_OEM_PERIOD
    {0xBF, XK_slash, 0},              // VK_OEM_2
    {0xC0, XK_grave, 0},              // VK_OEM_3
    {0xDB, XK_bracketleft, 0},        // VK_OEM_4
    {0xDC, XK_backslash, 0},          // VK_OEM_5
    {0xDD, XK_bracketright, 0},       // VK_OEM_6
    {0xDE, XK_apostrophe, 0},         // VK_OEM_7
    {0xDF, XK_grave, 0},              // VK_OEM_8: the key left of 1 on British keyboards
    {0xE2, XK_less, 0},               // VK_OEM_102: the extra key beside the left Shift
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
