// Where the windows' controls lie as the views size them: no two visible
// controls of a window lie over each other, and each lies within what
// holds it (the window's client area or its panel), in the main window's
// small and wide view and in the dialogs. The places the model leaves to
// the content (a width or height of 0) are the views' own, so this is
// measured on the widgets.
#include <QListWidget>
#include <gmock/gmock.h>

#include "ControlOverlaps.h"
#include "UiFixture.h"
#include "base/TForm1.h"
#include "model/Control.h"

namespace fw::ui::testing {
namespace {

using fw::testing::Overlap;
using fw::testing::PlacedControl;

// The visible controls of a view, each at its place within what holds it.
std::vector<PlacedControl> placed(FormView& view) {
  std::vector<PlacedControl> found;
  for (Component* component : view.form().components()) {
    QWidget* w = view.widgetOf(component->name());
    if (!w || !w->isVisibleTo(&view)) continue;
    const auto* control = dynamic_cast<const Control*>(component);
    const QWidget* holder = w->parentWidget();
    const QRect r = w->geometry();
    found.push_back({component->name(), control && control->parent() ? control->parent()->name() : std::string(),
                     {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                     {0, 0, holder->width(), holder->height()}});
  }
  return found;
}

using ControlPlaces = UiFixture;

TEST_F(ControlPlaces, NoControlLiesOverAnotherOrPastItsWindowInEveryView) {
  show();
  TForm1& main = program->form1();
  struct View {
    const char* name;
    std::function<void()> open;
    std::function<FormView&()> view;
  };
  const View views[] = {
      {"the small main window", [] {}, [&]() -> FormView& { return windows->main(); }},
      {"the small main window with the about panel", [&] { performClick(main.ber1); },
       [&]() -> FormView& { return windows->main(); }},
      {"the wide main window",
       [&] {
         performClick(main.Image4);
         performClick(main.Button8);
       },
       [&]() -> FormView& { return windows->main(); }},
      {"the editor", [&] { program->form("TForm2")->show(); }, [&]() -> FormView& { return windows->editor(); }},
      {"the settings dialog", [&] { program->form("TForm3")->show(); },
       [&]() -> FormView& { return windows->settings(); }},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    v.open();
    settle();
    FormView& view = v.view();
    const std::vector<PlacedControl> controls = placed(view);
    EXPECT_GT(controls.size(), 5u);
    EXPECT_THAT(fw::testing::overlaps(view.form().name(), controls, view.form().clientWidth()),
                ::testing::IsEmpty());
  }
}

// The ten lines of config.ini and the update check's reply stand in the
// wide view whole, every row in sight without scrolling (a row longer than
// the list is cut at its right, as a list box does).
TEST_F(ControlPlaces, TheWideViewsListsShowEveryRow) {
  show();
  TForm1& main = program->form1();
  main.ListBox5.setItems({"Version 2.1", "http://example.invalid/fernwink"});
  performClick(main.Button8);
  settle();
  ASSERT_EQ(main.ListBox4.items().size(), 10u);
  for (const char* name : {"ListBox4", "ListBox5"}) {
    SCOPED_TRACE(name);
    auto& list = widget<QListWidget>(windows->main(), name);
    ASSERT_GT(list.count(), 1);
    const QRect shown = list.viewport()->rect();
    for (int row = 0; row < list.count(); ++row) {
      const QRect r = list.visualItemRect(list.item(row));
      EXPECT_TRUE(r.top() >= shown.top() && r.bottom() <= shown.bottom()) << "row " << row << " at " << r.top();
    }
  }
}

}  // namespace
}  // namespace fw::ui::testing
