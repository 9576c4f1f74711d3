#include "MenuItems.h"

#include "wintext/CodePageText.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

UINT MenuItems::commandOf(const Control& item) {
  const auto found = ids_.find(&item);
  if (found != ids_.end()) return found->second;
  const UINT id = kFirstCommand + static_cast<UINT>(items_.size());
  items_.push_back(const_cast<Control*>(&item));
  ids_[&item] = id;
  return id;
}

// A "-" caption is a dividing line, as the design's separators are.
void MenuItems::append(HMENU menu, Control& item, HMENU submenu) {
  const UINT id = commandOf(item);
  if (!item.visible()) {
    if (submenu) DestroyMenu(submenu);
    return;
  }
  if (item.caption() == "-") {
    AppendMenuW(menu, MF_SEPARATOR, id, nullptr);
    return;
  }
  UINT flags = MF_STRING;
  if (!item.enabled()) flags |= MF_GRAYED;
  if (item.checked()) flags |= MF_CHECKED;
  const std::wstring text = wideForDisplay(item.caption());
  if (submenu)
    AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
  else
    AppendMenuW(menu, flags, id, text.c_str());
}

HMENU MenuItems::makeMenuBar(const std::vector<Menu>& menus) {
  HMENU bar = CreateMenu();
  for (const Menu& menu : menus) {
    HMENU sub = nullptr;
    if (!menu.items.empty()) {
      sub = CreatePopupMenu();
      for (Control* item : menu.items) append(sub, *item);
    }
    append(bar, *menu.heading, sub);
  }
  return bar;
}

HMENU MenuItems::makePopup(const PopupMenu& items) {
  HMENU popup = CreatePopupMenu();
  for (Control* item : items) append(popup, *item);
  return popup;
}

bool MenuItems::choose(UINT command) const {
  if (command < kFirstCommand || command - kFirstCommand >= items_.size()) return false;
  const Control& item = *items_[command - kFirstCommand];
  if (item.onClick) item.onClick();
  return true;
}

}  // namespace fw::winui
