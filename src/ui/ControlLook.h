#pragma once
// What every control shares on screen: its place, whether it is shown and
// enabled, its tooltip, colours, font and mouse cursor.
#include <QWidget>

namespace fw {
class Control;
}

namespace fw::ui {

// Its place within its parent; a width or height of 0 sizes it by its content.
void placeControl(QWidget& widget, const Control& control);
void showLook(QWidget& widget, const Control& control);

}  // namespace fw::ui
