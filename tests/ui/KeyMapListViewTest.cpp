// The KeyMap list's view follows each change of the model's rows and
// selection, drawing again only what changed.
#include <QTreeWidget>

#include "UiFixture.h"
#include "base/KeyMapList.h"

namespace fw::ui::testing {
namespace {

using KeyMapListView = UiFixture;

void expectShowsTheModel(const QTreeWidget& view, const KeyMapList& list) {
  ASSERT_EQ(view.topLevelItemCount(), static_cast<int>(list.count()));
  for (int i = 0; i < view.topLevelItemCount(); ++i) {
    EXPECT_EQ(view.topLevelItem(i)->text(0).toStdString(), list.at(static_cast<std::size_t>(i)).key) << "row " << i;
    EXPECT_EQ(view.topLevelItem(i)->text(1).toStdString(), list.at(static_cast<std::size_t>(i)).description())
        << "row " << i;
  }
  const auto selected = view.selectedItems();
  EXPECT_EQ(selected.isEmpty() ? -1 : view.indexOfTopLevelItem(selected.front()), list.itemIndex());
}

TEST_F(KeyMapListView, EachChangeOfTheRowsIsDrawnAndTheRowsBesideItStay) {
  DesktopWindows& w = show();
  KeyMapList& list = program->form1().ListView1;
  auto& view = widget<QTreeWidget>(w.main(), "ListView1");
  EXPECT_TRUE(view.uniformRowHeights());
  std::vector<KeyMapEntry> rows;
  for (int i = 0; i < 6; ++i) rows.push_back({"  " + std::to_string(i), {"/ A: Taste: " + std::to_string(65 + i) + " "}, 0});
  list.replaceAll(rows);
  list.select(3);
  settle();
  expectShowsTheModel(view, list);

  const struct {
    const char* what;
    void (*edit)(KeyMapList&);
    int keptRow;  // a row whose item must be the one drawn before
    int keptAs;   // where that item is afterwards
  } steps[] = {
      {"a row appended", [](KeyMapList& l) { l.append({"  *", {"/ A: Tab "}, 0}); }, 0, 0},
      {"a row edited", [](KeyMapList& l) { l.replace(2, "  #", "/ A: Play "); }, 3, 3},
      {"a row above the selection deleted", [](KeyMapList& l) { l.erase(1); }, 4, 3},
      {"the selected row deleted", [](KeyMapList& l) { l.erase(3); }, 0, 0},
      {"the last row deleted", [](KeyMapList& l) { l.erase(l.count() - 1); }, 1, 1},
      {"another row selected", [](KeyMapList& l) { l.select(0); }, 2, 2},
      {"the selection dropped", [](KeyMapList& l) { l.select(-1); }, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const QTreeWidgetItem* kept = view.topLevelItem(step.keptRow);
    step.edit(list);
    settle();
    expectShowsTheModel(view, list);
    EXPECT_EQ(view.topLevelItem(step.keptAs), kept);
  }
  // Two changes before the view draws: all rows are drawn again.
  list.append({"  7", {"/ A: Tab "}, 0});
  list.erase(0);
  list.select(1);
  settle();
  expectShowsTheModel(view, list);
  list.clear();
  settle();
  expectShowsTheModel(view, list);
}

}  // namespace
}  // namespace fw::ui::testing
