// The list's lookup of a phone key's rows against a plain walk over every
// row, through random edits of every kind the list knows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/KeyMapList.h"
#include "model/Form.h"

namespace fw {
namespace {

// What the dispatcher did before the index: compare every row from `from` on.
std::size_t scanFrom(const KeyMapList& list, const std::string& key, std::size_t from) {
  for (std::size_t j = from; j < list.count(); ++j)
    if (list.at(j).key == key) return j;
  return KeyMapList::npos;
}

struct ListIndex : ::testing::Test {
  Form form{"TForm1", "", 100, 100, 100};
  KeyMapList list{form, "ListView1", {}};
  // Few keys, so that most keys have several rows; "  9" is never bound.
  const std::vector<std::string> keys{"  1", "  2", "  3", "  *", "  9"};

  void expectLikeAScan(const std::string& after) {
    for (const auto& key : keys)
      for (std::size_t from = 0; from <= list.count() + 1; ++from)
        ASSERT_EQ(list.nextRowOf(key, from), scanFrom(list, key, from))
            << "key '" << key << "' from row " << from << " of " << list.count() << " after " << after;
  }
};

TEST_F(ListIndex, FindsEachKeysRowsInTheListsOrderThroughRandomEdits) {
  std::mt19937 random(24);
  const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const auto anyKey = [&] { return keys[pick(keys.size() - 1)]; };
  // Appends and deletes alike, so that the list grows and shrinks; now and
  // then a new KeyMap altogether.
  enum Kind { Append, Replace, Erase, Load };
  const Kind weights[] = {Append, Append, Append, Append, Replace, Replace, Replace,
                          Erase,  Erase,  Erase,  Erase,  Load};
  int kinds[4] = {};
  for (int step = 0; step < 3000; ++step) {
    const Kind kind = list.count() == 0 ? Append : weights[pick(std::size(weights))];
    ++kinds[kind];
    std::string what;
    switch (kind) {
      case Append:
        list.append({anyKey(), {"/ A: Tab "}, 0});
        what = "append";
        break;
      case Replace: {
        const std::size_t row = pick(list.count());
        // Now and then the same key again: only the description changes.
        list.replace(row, pick(4) == 0 ? list.at(row).key : anyKey(), "/ A: Play ");
        what = "replace of row " + std::to_string(row);
        break;
      }
      case Erase: {
        const std::size_t row = pick(list.count());
        list.erase(row);
        what = "erase of row " + std::to_string(row);
        break;
      }
      case Load: {
        std::vector<KeyMapEntry> rows(pick(40));
        for (auto& row : rows) row.key = anyKey();
        list.replaceAll(std::move(rows));
        what = "a new KeyMap";
      }
    }
    expectLikeAScan(what);
    if (HasFatalFailure()) return;
  }
  list.clear();
  expectLikeAScan("clear");
  // Every kind of edit came up many times.
  for (const int n : kinds) EXPECT_GT(n, 5);
}

TEST_F(ListIndex, AKeysRowsStayInOrderWhenOthersComeAndGo) {
  const struct {
    const char* what;
    std::vector<std::string> keysBefore;
    int eraseRow;  // -1: none
    int replaceRow;
    std::vector<std::size_t> rowsOfKey1;
  } cases[] = {
      {"as listed", {"  1", "  2", "  1", "  1"}, -1, -1, {0, 2, 3}},
      {"a row above deleted", {"  2", "  1", "  2", "  1"}, 0, -1, {0, 2}},
      {"one of its own deleted", {"  1", "  1", "  2", "  1"}, 1, -1, {0, 2}},
      {"another row rebound to it", {"  1", "  2", "  2", "  1"}, -1, 1, {0, 1, 3}},
      {"one of its own rebound away", {"  1", "  1", "  1"}, -1, 0, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<KeyMapEntry> rows;
    for (const auto& key : c.keysBefore) rows.push_back({key, {"/ A: Tab "}, 0});
    list.replaceAll(std::move(rows));
    if (c.eraseRow >= 0) list.erase(static_cast<std::size_t>(c.eraseRow));
    if (c.replaceRow >= 0) {
      const std::size_t row = static_cast<std::size_t>(c.replaceRow);
      list.replace(row, list.at(row).key == "  1" ? "  3" : "  1", "/ A: Play ");
    }
    std::vector<std::size_t> found;
    for (std::size_t row = list.nextRowOf("  1", 0); row != KeyMapList::npos; row = list.nextRowOf("  1", row + 1))
      found.push_back(row);
    EXPECT_EQ(found, c.rowsOfKey1);
  }
}

}  // namespace
}  // namespace fw
