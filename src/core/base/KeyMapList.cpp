#include "base/KeyMapList.h"

#include <string>

namespace fw {

KeyMapList::KeyMapList(Form& owner, std::string name, Place place)
    : Component(owner, std::move(name)), place_(place) {}

void KeyMapList::append(KeyMapEntry entry) {
  ++rowsRevision_;
  lastChange_ = {RowsChange::Kind::Appended, rows_.size()};
  index_.appended(entry.key, rows_.size());
  rows_.push_back(std::move(entry));
  changed();
}

void KeyMapList::replaceAll(std::vector<KeyMapEntry> rows) {
  ++rowsRevision_;
  lastChange_ = {RowsChange::Kind::All, 0};
  rows_ = std::move(rows);
  index_.rebuild(rows_);
  itemIndex_ = -1;
  changed();
}

void KeyMapList::replace(std::size_t index, std::string key, std::string description) {
  if (index >= rows_.size()) return;
  ++rowsRevision_;
  lastChange_ = {RowsChange::Kind::Replaced, index};
  index_.rekeyed(index, rows_[index].key, key);
  rows_[index].key = std::move(key);
  rows_[index].setDescription(std::move(description));
  changed();
}

void KeyMapList::erase(std::size_t index) {
  if (index >= rows_.size()) return;
  ++rowsRevision_;
  lastChange_ = {RowsChange::Kind::Erased, index};
  index_.erased(index, rows_[index].key);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  if (itemIndex_ >= static_cast<int>(rows_.size())) itemIndex_ = -1;
  changed();
}

void KeyMapList::select(int index) {
  if (index < -1 || index >= static_cast<int>(rows_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  changed();
}

void KeyMapList::describe(PropertyList& out) const {
  // A property named "[i]" is a row: printed as NAME[i] = "KEY" "DESCRIPTION".
  for (std::size_t i = 0; i < rows_.size(); ++i)
    out.push_back({"[" + std::to_string(i) + "]", Property::Kind::TextPair, rows_[i].key,
                   rows_[i].description()});
  out.push_back({"ItemIndex", Property::Kind::Number, std::to_string(itemIndex_)});
}

}  // namespace fw
