#pragma once
// The report-style list that holds a KeyMap (ListView1) or the scratch copy
// read by Add-load (ListView2): its rows and its selection.
#include <cstdint>
#include <vector>

#include "base/KeyMapEntry.h"
#include "base/KeyRowIndex.h"
#include "model/Control.h"
#include "model/MouseButton.h"

namespace fw {

class KeyMapList : public Component {
 public:
  KeyMapList(Form& owner, std::string name, Place place);

  // Report view without column headers: the key, then the description;
  // whole rows are selected, nothing is edited in place, and the selection
  // stays visible without the focus.
  static constexpr int kKeyColumnWidth = 47;
  static constexpr int kDescriptionColumnWidth = 269;

  const Place& place() const { return place_; }
  std::size_t count() const { return rows_.size(); }
  const KeyMapEntry& at(std::size_t index) const { return rows_.at(index); }
  const std::vector<KeyMapEntry>& rows() const { return rows_; }
  // Counts every change of the rows (not of the selection), so that a view
  // can tell cheaply whether it must draw them again.
  std::uint64_t rowsRevision() const { return rowsRevision_; }
  // What the latest change of the rows did, so that a view one revision
  // behind can follow it without drawing every row again.
  struct RowsChange {
    enum class Kind { All, Appended, Replaced, Erased };
    Kind kind = Kind::All;
    std::size_t row = 0;
  };
  const RowsChange& lastRowsChange() const { return lastChange_; }

  // The first row at or after `from` bound to the phone key `key`, in the
  // list's order; npos when none is. Its cost does not grow with the list.
  static constexpr std::size_t npos = KeyRowIndex::npos;
  std::size_t nextRowOf(const std::string& key, std::size_t from) const { return index_.firstFrom(key, from); }

  void append(KeyMapEntry entry);
  void replaceAll(std::vector<KeyMapEntry> rows);
  void clear() { replaceAll({}); }
  // Key and description of a row, in place.
  void replace(std::size_t index, std::string key, std::string description);
  void erase(std::size_t index);

  // -1 when no row is selected.
  int itemIndex() const { return itemIndex_; }
  void select(int index);

  std::function<void()> onDblClick;
  // A mouse button pressed over the list.
  std::function<void(MouseButton)> onMouseDown;
  // Set by the view: shows the list's context menu at the pointer, with the
  // items' enabled states as the model holds them.
  std::function<void()> showPopupMenu;

  void describe(PropertyList& out) const override;

 private:
  Place place_;
  std::vector<KeyMapEntry> rows_;
  std::uint64_t rowsRevision_ = 0;
  RowsChange lastChange_;
  KeyRowIndex index_;
  int itemIndex_ = -1;
};

}  // namespace fw
