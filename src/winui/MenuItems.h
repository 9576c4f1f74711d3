#pragma once
// The menu items of a window as Win32 menus: the menu bar and the popup
// menus are built from the design's menus, each item with the caption and
// states its control holds at that moment, and a chosen command goes to
// the control's click handler. A menu is built anew when an item changes,
// so that hidden items are left out and a separator is a real one.
#include <windows.h>

#include <map>
#include <vector>

#include "model/Menu.h"

namespace fw::winui {

class MenuItems {
 public:
  // The first command id; controls of windows use ids below it.
  static constexpr UINT kFirstCommand = 0x8000;

  // A new menu bar, or popup menu; the caller owns it.
  HMENU makeMenuBar(const std::vector<Menu>& menus);
  HMENU makePopup(const PopupMenu& items);

  // Whether the control is an item of the menus made here.
  bool holds(const Control& item) const { return ids_.count(&item) > 0; }
  // Runs the click handler of the item with this command id; false for an
  // id not made here.
  bool choose(UINT command) const;
  // The id of an item (given at its first menu).
  UINT commandOf(const Control& item);

 private:
  void append(HMENU menu, Control& item, HMENU submenu = nullptr);

  std::map<const Control*, UINT> ids_;
  std::vector<Control*> items_;
};

}  // namespace fw::winui
