#pragma once
// A menu of a window design: its heading in the menu bar and its items, in
// order. A popup menu is a list of items alone.
#include <vector>

#include "model/Control.h"

namespace fw {

struct Menu {
  Control* heading;
  std::vector<Control*> items;
};

using PopupMenu = std::vector<Control*>;

}  // namespace fw
