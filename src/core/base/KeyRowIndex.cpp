#include "base/KeyRowIndex.h"

#include <algorithm>

namespace fw {

void KeyRowIndex::rebuild(const std::vector<KeyMapEntry>& rows) {
  rowsOf_.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) rowsOf_[rows[i].key].push_back(i);
}

void KeyRowIndex::appended(const std::string& key, std::size_t row) { rowsOf_[key].push_back(row); }

void KeyRowIndex::rekeyed(std::size_t row, const std::string& from, const std::string& to) {
  if (from == to) return;
  remove(from, row);
  insert(to, row);
}

// Every later row's number drops by one: as dear as the list's own erase,
// which moves them all.
void KeyRowIndex::erased(std::size_t row, const std::string& key) {
  remove(key, row);
  for (auto& [_, rows] : rowsOf_)
    for (auto it = std::upper_bound(rows.begin(), rows.end(), row); it != rows.end(); ++it) --*it;
}

std::size_t KeyRowIndex::firstFrom(const std::string& key, std::size_t from) const {
  const auto found = rowsOf_.find(key);
  if (found == rowsOf_.end()) return npos;
  const auto& rows = found->second;
  const auto it = std::lower_bound(rows.begin(), rows.end(), from);
  return it == rows.end() ? npos : *it;
}

void KeyRowIndex::insert(const std::string& key, std::size_t row) {
  auto& rows = rowsOf_[key];
  rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
}

void KeyRowIndex::remove(const std::string& key, std::size_t row) {
  const auto found = rowsOf_.find(key);
  if (found == rowsOf_.end()) return;
  auto& rows = found->second;
  const auto it = std::lower_bound(rows.begin(), rows.end(), row);
  if (it != rows.end() && *it == row) rows.erase(it);
  if (rows.empty()) rowsOf_.erase(found);
}

}  // namespace fw
