#include <QKeyEvent>
#include <gtest/gtest.h>

#include "VirtualKeys.h"

namespace fw::ui {
namespace {

struct KeyCase {
  int qt;
  bool keypad;
  int vk;
};

TEST(VirtualKeys, QtKeysBecomeWindowsVirtualKeyCodes) {
  const KeyCase cases[] = {
      {Qt::Key_A, false, 0x41},      {Qt::Key_Z, false, 0x5A},          {Qt::Key_0, false, 0x30},
      {Qt::Key_9, false, 0x39},      {Qt::Key_0, true, 0x60},           {Qt::Key_7, true, 0x67},
      {Qt::Key_F1, false, 0x70},     {Qt::Key_F12, false, 0x7B},        {Qt::Key_F24, false, 0x87},
      {Qt::Key_Left, false, 0x25},   {Qt::Key_Up, false, 0x26},         {Qt::Key_Right, false, 0x27},
      {Qt::Key_Down, false, 0x28},   {Qt::Key_Home, true, 0x24},        {Qt::Key_PageDown, false, 0x22},
      {Qt::Key_Insert, false, 0x2D}, {Qt::Key_Delete, false, 0x2E},     {Qt::Key_Tab, false, 0x09},
      {Qt::Key_Backtab, false, 0x09}, {Qt::Key_Return, false, 0x0D},    {Qt::Key_Enter, true, 0x0D},
      {Qt::Key_Escape, false, 0x1B}, {Qt::Key_Space, false, 0x20},      {Qt::Key_Shift, false, 0x10},
      {Qt::Key_Control, false, 0x11}, {Qt::Key_Alt, false, 0x12},       {Qt::Key_Plus, true, 0x6B},
      {Qt::Key_Plus, false, 0xBB},   {Qt::Key_Minus, true, 0x6D},       {Qt::Key_Asterisk, true, 0x6A},
      {Qt::Key_Slash, true, 0x6F},   {Qt::Key_Period, true, 0x6E},      {Qt::Key_Comma, false, 0xBC},
      {Qt::Key_Exclam, false, '1'},  {Qt::Key_Question, false, 0xBF},   {Qt::Key_Udiaeresis, false, 0xBA},
      {Qt::Key_Print, false, 0x2C},  {Qt::Key_unknown, false, 0},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(virtualKeyOf(c.qt, c.keypad), c.vk) << std::hex << c.qt;
}

TEST(VirtualKeys, TheKeypadFlagOfAnEventPicksTheNumpadCode) {
  const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier);
  const QKeyEvent top(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier);
  EXPECT_EQ(virtualKeyOf(keypad), 0x65);
  EXPECT_EQ(virtualKeyOf(top), 0x35);
}

}  // namespace
}  // namespace fw::ui
