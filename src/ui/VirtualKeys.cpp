#include "VirtualKeys.h"

#include <QKeyEvent>
#include <array>

#include "keys/VirtualKeyCodes.h"

namespace fw::ui {

namespace {

using namespace fw::vk;

struct KeyCode {
  int qt;
  int vk;
};

constexpr std::array kKeys{
    KeyCode{Qt::Key_Backspace, VK_BACK}, KeyCode{Qt::Key_Tab, VK_TAB}, KeyCode{Qt::Key_Backtab, VK_TAB},
    KeyCode{Qt::Key_Clear, VK_CLEAR}, KeyCode{Qt::Key_Return, VK_RETURN}, KeyCode{Qt::Key_Enter, VK_RETURN},
    KeyCode{Qt::Key_Shift, VK_SHIFT}, KeyCode{Qt::Key_Control, VK_CONTROL}, KeyCode{Qt::Key_Alt, VK_MENU},
    KeyCode{Qt::Key_AltGr, VK_MENU}, KeyCode{Qt::Key_Pause, VK_PAUSE}, KeyCode{Qt::Key_CapsLock, VK_CAPITAL},
    KeyCode{Qt::Key_Escape, VK_ESCAPE}, KeyCode{Qt::Key_Space, VK_SPACE}, KeyCode{Qt::Key_PageUp, VK_PRIOR},
    KeyCode{Qt::Key_PageDown, VK_NEXT}, KeyCode{Qt::Key_End, VK_END}, KeyCode{Qt::Key_Home, VK_HOME},
    KeyCode{Qt::Key_Left, VK_LEFT}, KeyCode{Qt::Key_Up, VK_UP}, KeyCode{Qt::Key_Right, VK_RIGHT},
    KeyCode{Qt::Key_Down, VK_DOWN}, KeyCode{Qt::Key_Select, VK_SELECT}, KeyCode{Qt::Key_Printer, VK_PRINT},
    KeyCode{Qt::Key_Execute, VK_EXECUTE}, KeyCode{Qt::Key_Print, VK_SNAPSHOT},
    KeyCode{Qt::Key_Insert, VK_INSERT}, KeyCode{Qt::Key_Delete, VK_DELETE}, KeyCode{Qt::Key_Help, VK_HELP},
    KeyCode{Qt::Key_Super_L, VK_LWIN}, KeyCode{Qt::Key_Super_R, VK_RWIN}, KeyCode{Qt::Key_Meta, VK_LWIN},
    KeyCode{Qt::Key_Menu, VK_APPS}, KeyCode{Qt::Key_Sleep, VK_SLEEP}, KeyCode{Qt::Key_NumLock, VK_NUMLOCK},
    KeyCode{Qt::Key_ScrollLock, VK_SCROLL},
    // Shifted digits of a US keyboard.
    KeyCode{Qt::Key_ParenRight, '0'}, KeyCode{Qt::Key_Exclam, '1'}, KeyCode{Qt::Key_At, '2'},
    KeyCode{Qt::Key_NumberSign, '3'}, KeyCode{Qt::Key_Dollar, '4'}, KeyCode{Qt::Key_Percent, '5'},
    KeyCode{Qt::Key_AsciiCircum, '6'}, KeyCode{Qt::Key_Ampersand, '7'}, KeyCode{Qt::Key_Asterisk, '8'},
    KeyCode{Qt::Key_ParenLeft, '9'},
    // The punctuation keys.
    KeyCode{Qt::Key_Semicolon, VK_OEM_1}, KeyCode{Qt::Key_Colon, VK_OEM_1},
    KeyCode{Qt::Key_Equal, VK_OEM_PLUS}, KeyCode{Qt::Key_Plus, VK_OEM_PLUS},
    KeyCode{Qt::Key_Comma, VK_OEM_COMMA}, KeyCode{Qt::Key_Less, VK_OEM_COMMA},
    KeyCode{Qt::Key_Minus, VK_OEM_MINUS}, KeyCode{Qt::Key_Underscore, VK_OEM_MINUS},
    KeyCode{Qt::Key_Period, VK_OEM_PERIOD}, KeyCode{Qt::Key_Greater, VK_OEM_PERIOD},
    KeyCode{Qt::Key_Slash, VK_OEM_2}, KeyCode{Qt::Key_Question, VK_OEM_2},
    KeyCode{Qt::Key_QuoteLeft, VK_OEM_3}, KeyCode{Qt::Key_AsciiTilde, VK_OEM_3},
    KeyCode{Qt::Key_BracketLeft, VK_OEM_4}, KeyCode{Qt::Key_BraceLeft, VK_OEM_4},
    KeyCode{Qt::Key_Backslash, VK_OEM_5}, KeyCode{Qt::Key_Bar, VK_OEM_5},
    KeyCode{Qt::Key_BracketRight, VK_OEM_6}, KeyCode{Qt::Key_BraceRight, VK_OEM_6},
    KeyCode{Qt::Key_Apostrophe, VK_OEM_7}, KeyCode{Qt::Key_QuoteDbl, VK_OEM_7},
    // A German keyboard's own keys.
    KeyCode{Qt::Key_Udiaeresis, VK_OEM_1}, KeyCode{Qt::Key_Odiaeresis, VK_OEM_3},
    KeyCode{Qt::Key_Adiaeresis, VK_OEM_7}, KeyCode{Qt::Key_ssharp, VK_OEM_4},
    KeyCode{Qt::Key_Dead_Circumflex, VK_OEM_5}, KeyCode{Qt::Key_Dead_Acute, VK_OEM_6},
    // Media and browser keys.
    KeyCode{Qt::Key_VolumeMute, VK_VOLUME_MUTE}, KeyCode{Qt::Key_VolumeDown, VK_VOLUME_DOWN},
    KeyCode{Qt::Key_VolumeUp, VK_VOLUME_UP}, KeyCode{Qt::Key_MediaNext, VK_MEDIA_NEXT_TRACK},
    KeyCode{Qt::Key_MediaPrevious, VK_MEDIA_PREV_TRACK}, KeyCode{Qt::Key_MediaStop, VK_MEDIA_STOP},
    KeyCode{Qt::Key_MediaTogglePlayPause, VK_MEDIA_PLAY_PAUSE},
    KeyCode{Qt::Key_MediaPlay, VK_MEDIA_PLAY_PAUSE},
};

// The keypad's own keys with Num Lock on; with it off they arrive as the
// navigation keys, which keep their codes.
constexpr std::array kKeypad{
    KeyCode{Qt::Key_Asterisk, VK_MULTIPLY}, KeyCode{Qt::Key_Plus, VK_ADD},
    KeyCode{Qt::Key_Minus, VK_SUBTRACT}, KeyCode{Qt::Key_Period, VK_DECIMAL},
    KeyCode{Qt::Key_Comma, VK_DECIMAL}, KeyCode{Qt::Key_Slash, VK_DIVIDE},
};

int lookUp(const auto& table, int qtKey) {
  for (const KeyCode& k : table)
    if (k.qt == qtKey) return k.vk;
  return 0;
}

}  // namespace

int virtualKeyOf(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : qtKey;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  if (keypad)
    if (const int vk = lookUp(kKeypad, qtKey)) return vk;
  return lookUp(kKeys, qtKey);
}

int virtualKeyOf(const QKeyEvent& event) {
  return virtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

}  // namespace fw::ui
