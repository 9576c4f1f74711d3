#pragma once
// One widget per control of a window, by the control's kind: made once,
// wired to forward the user's input to the control's handlers, and drawn
// anew from the control whenever it changes.
#include <QWidget>
#include <string_view>

namespace fw {
class Control;
}

namespace fw::ui {

// nullptr for a kind that has no widget of its own (menu items).
QWidget* makeControlWidget(Control& control, QWidget* parent);
void showControl(QWidget& widget, const Control& control, std::string_view formName);
// A control out of sight whose content waits to be drawn until it comes
// into sight (a log pane beyond the window's edge): draw it again then.
bool waitsForSight(const QWidget& widget);

}  // namespace fw::ui
