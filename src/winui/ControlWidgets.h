#pragma once
// The widget of each kind of control, made by the control's kind.
#include <memory>

#include "Widget.h"

namespace fw {
class Component;
}

namespace fw::winui {

class Surface;

std::unique_ptr<Widget> makeWidget(Component& component, Surface& surface, FormWindow& window);
// The surface a panel's controls lie on; nullptr for a widget of another kind.
Surface* panelSurface(Widget& widget);

}  // namespace fw::winui
