#pragma once
#include <cstdint>
// A KeyMap list in report style: the key and the description of each row,
// no column headers, whole rows selected, nothing edited in place, the
// selection kept visible without the focus.
#include <QTreeWidget>
#include <vector>

#include "base/KeyMapEntry.h"
#include "base/KeyMapList.h"

namespace fw::ui {

class KeyMapListView : public QTreeWidget {
 public:
  KeyMapListView(KeyMapList& list, QWidget* parent);

  // Draws the list's rows and selection.
  void showList();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void selectionMoved();
  void drawAllRows();
  // Draws the one change since the rows drawn; false when it cannot.
  bool followChange(const KeyMapList::RowsChange& change);

  KeyMapList& list_;
  // The rows drawn are those of this revision; none drawn yet at first.
  std::uint64_t shownRevision_ = ~std::uint64_t{0};
  bool showing_ = false;
};

}  // namespace fw::ui
