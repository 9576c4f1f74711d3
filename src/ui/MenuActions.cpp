#include "MenuActions.h"

#include "QtText.h"

namespace fw::ui {

void MenuActions::fillMenuBar(QMenuBar& bar, const std::vector<Menu>& menus) {
  for (const Menu& menu : menus) {
    if (menu.items.empty()) {
      bar.addAction(actionFor(*menu.heading));
      continue;
    }
    auto* sub = new QMenu(&bar);
    for (Control* item : menu.items) sub->addAction(actionFor(*item));
    QAction* heading = sub->menuAction();
    actions_[menu.heading] = heading;
    bar.addAction(heading);
    show(*menu.heading);
  }
}

QMenu* MenuActions::makePopupMenu(const PopupMenu& items, QWidget* parent) {
  auto* menu = new QMenu(parent);
  fillPopupMenu(*menu, items);
  return menu;
}

void MenuActions::fillPopupMenu(QMenu& menu, const PopupMenu& items) {
  for (Control* item : items) menu.addAction(actionFor(*item));
}

QAction* MenuActions::actionFor(Control& item) {
  auto* action = new QAction(owner_);
  QObject::connect(action, &QAction::triggered, action, [&item] {
    if (item.onClick) item.onClick();
  });
  actions_[&item] = action;
  show(item);
  return action;
}

bool MenuActions::show(const Control& item) {
  QAction* action = actionOf(item);
  if (!action) return false;
  // A "-" caption draws a dividing line, as the design's separators do;
  // the line alone: some styles draw a separator's text beside it.
  const bool separator = item.caption() == "-";
  action->setSeparator(separator);
  action->setText(separator ? QString() : toQt(item.caption()));
  action->setEnabled(item.enabled());
  action->setVisible(item.visible());
  action->setCheckable(item.checked());
  action->setChecked(item.checked());
  return true;
}

QAction* MenuActions::actionOf(const Control& item) const {
  const auto found = actions_.find(&item);
  return found == actions_.end() ? nullptr : found->second;
}

}  // namespace fw::ui
