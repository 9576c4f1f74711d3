#pragma once
// The Windows virtual-key code of a key pressed on the PC keyboard, as the
// event editor records it. Letters and digits are their own codes; symbols
// sit where a US keyboard has them (a shifted symbol is the key under it:
// '!' is the key 1), the German umlauts where a German keyboard has them;
// keys of the numeric keypad are the numpad codes. 0 for a key without one.
class QKeyEvent;

namespace fw::ui {

int virtualKeyOf(int qtKey, bool keypad);
int virtualKeyOf(const QKeyEvent& event);

}  // namespace fw::ui
