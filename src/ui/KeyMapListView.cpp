#include "KeyMapListView.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "QtText.h"
#include "base/KeyMapList.h"

namespace fw::ui {

namespace {

MouseButton modelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Left;
  }
}

}  // namespace

KeyMapListView::KeyMapListView(KeyMapList& list, QWidget* parent) : QTreeWidget(parent), list_(list) {
  setColumnCount(2);
  setHeaderHidden(true);
  header()->setStretchLastSection(false);
  setColumnWidth(0, KeyMapList::kKeyColumnWidth);
  setColumnWidth(1, KeyMapList::kDescriptionColumnWidth);
  setRootIsDecorated(false);
  setIndentation(0);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAllColumnsShowFocus(true);
  // Every row is one line of one font: with uniform heights, moving the
  // current row to row 65535 needs no measuring of the rows above it.
  setUniformRowHeights(true);
  // The selection keeps its colour while another control has the focus.
  QPalette p = palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(p);
  const Place& place = list.place();
  setGeometry(place.left, place.top, place.width, place.height);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { selectionMoved(); });
  showList();
}

// Rows are drawn again only when they changed, so that a selection made by
// the user (which the list hears of) never pulls the rows from under the
// click; one change since the rows drawn (an entry added, edited or
// deleted) touches its own row alone.
void KeyMapListView::showList() {
  showing_ = true;
  if (shownRevision_ != list_.rowsRevision()) {
    if (shownRevision_ + 1 != list_.rowsRevision() || !followChange(list_.lastRowsChange())) drawAllRows();
    shownRevision_ = list_.rowsRevision();
  }
  if (QTreeWidgetItem* chosen = topLevelItem(list_.itemIndex()))
    setCurrentItem(chosen);
  else
    clearSelection();
  showing_ = false;
}

namespace {
QTreeWidgetItem* itemOf(const KeyMapEntry& row) {
  return new QTreeWidgetItem(QStringList{toQt(row.key), toQt(row.description())});
}
}  // namespace

// All rows at once: one insertion for the model, not one per row.
void KeyMapListView::drawAllRows() {
  clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(list_.count()));
  for (const KeyMapEntry& row : list_.rows()) items.append(itemOf(row));
  addTopLevelItems(items);
}

bool KeyMapListView::followChange(const KeyMapList::RowsChange& change) {
  using Kind = KeyMapList::RowsChange::Kind;
  const int row = static_cast<int>(change.row);
  switch (change.kind) {
    case Kind::Appended:
      if (row != topLevelItemCount() || change.row >= list_.count()) return false;
      addTopLevelItem(itemOf(list_.at(change.row)));
      return true;
    case Kind::Replaced:
      if (row >= topLevelItemCount() || change.row >= list_.count()) return false;
      topLevelItem(row)->setText(0, toQt(list_.at(change.row).key));
      topLevelItem(row)->setText(1, toQt(list_.at(change.row).description()));
      return true;
    case Kind::Erased:
      if (row >= topLevelItemCount()) return false;
      delete takeTopLevelItem(row);
      return true;
    case Kind::All: return false;
  }
  return false;
}

void KeyMapListView::selectionMoved() {
  if (showing_) return;
  const auto chosen = selectedItems();
  list_.select(chosen.isEmpty() ? -1 : indexOfTopLevelItem(chosen.front()));
}

// The context menu belongs to the program: a right press goes to it alone
// and leaves the selection as it is.
void KeyMapListView::mousePressEvent(QMouseEvent* event) {
  const MouseButton button = modelButton(event->button());
  if (button == MouseButton::Left) QTreeWidget::mousePressEvent(event);
  if (list_.onMouseDown) list_.onMouseDown(button);
}

void KeyMapListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && list_.onDblClick) list_.onDblClick();
}

}  // namespace fw::ui
