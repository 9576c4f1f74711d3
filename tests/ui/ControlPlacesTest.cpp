// Where the windows' controls lie as the views size them: no two visible
// controls of a window lie over each other, and each lies within what
// holds it (the window's client area or its panel), in the main window's
// small and wide view and in the dialogs. The places the model leaves to
// the content (a width or height of 0) are the views' own, so this is
// measured on the widgets.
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

}  // namespace
}  // namespace fw::ui::testing
