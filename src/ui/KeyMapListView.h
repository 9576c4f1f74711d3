#pragma once
// A KeyMap list in report style: the key and the description of each row,
// no column headers, whole rows selected, nothing edited in place, the
// selection kept visible without the focus.
#include <QTreeWidget>
#include <vector>

#include "keymap/KeyMapEntry.h"

namespace fw {
class KeyMapList;
}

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

  KeyMapList& list_;
  std::vector<KeyMapEntry> shownRows_;
  bool showing_ = false;
};

}  // namespace fw::ui
