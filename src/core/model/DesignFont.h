#pragma once
// A font as a window design names it: the face, and its size by the
// toolkit's rules. Which installed face draws it is the view's business.
#include <string>

namespace fw {

struct DesignFont {
  std::string name;  // empty: the window's face
  // The toolkit's Height: positive is the cell height (ascent plus
  // descent), negative the character height, both in pixels; 0: by size.
  int height = 0;
  bool bold = false;
  std::string color;  // a colour name of the design; empty: the window's text colour
  int size = 0;       // points at 96 dpi; 0 with height 0: the window's size
};

// The interface font the windows are laid out for.
inline DesignFont interfaceFont() { return {"MS Sans Serif", 0, false, {}, 8}; }

}  // namespace fw
