#pragma once

namespace fw {

// A mouse button, as a control receives it and as an action presses it.
enum class MouseButton { Left, Right, Middle };

}  // namespace fw
