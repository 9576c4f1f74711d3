#pragma once
// Which rows of a KeyMap each phone key is bound to, in the list's order,
// so that a key line finds its entries without comparing every row: a
// KeyMap may hold 65535 of them and each press and release looks them up.
#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/KeyMapEntry.h"

namespace fw {

class KeyRowIndex {
 public:
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

  void rebuild(const std::vector<KeyMapEntry>& rows);
  // The row now at the end of the list.
  void appended(const std::string& key, std::size_t row);
  // The row kept its place and is bound to another key.
  void rekeyed(std::size_t row, const std::string& from, const std::string& to);
  // The row left the list; those after it moved up by one.
  void erased(std::size_t row, const std::string& key);

  // The first row at or after `from` bound to `key`; npos when none is.
  std::size_t firstFrom(const std::string& key, std::size_t from) const;

 private:
  void insert(const std::string& key, std::size_t row);
  void remove(const std::string& key, std::size_t row);

  // Each key's rows, ascending.
  std::unordered_map<std::string, std::vector<std::size_t>> rowsOf_;
};

}  // namespace fw
