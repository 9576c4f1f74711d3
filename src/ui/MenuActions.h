#pragma once
// The menu items of a window as QActions: the menu bar and the popup menus
// built from the design's menus, each item kept in step with its control and
// its choice forwarded to the control's click handler.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <unordered_map>
#include <vector>

#include "model/Menu.h"

namespace fw::ui {

class MenuActions {
 public:
  explicit MenuActions(QObject* owner) : owner_(owner) {}

  void fillMenuBar(QMenuBar& bar, const std::vector<Menu>& menus);
  QMenu* makePopupMenu(const PopupMenu& items, QWidget* parent);
  void fillPopupMenu(QMenu& menu, const PopupMenu& items);

  // Draws the item again if it is one of these menus'; false otherwise.
  bool show(const Control& item);
  QAction* actionOf(const Control& item) const;

 private:
  QAction* actionFor(Control& item);

  QObject* owner_;
  std::unordered_map<const Control*, QAction*> actions_;
};

}  // namespace fw::ui
