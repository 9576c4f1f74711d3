// Where the windows' controls lie as the Win32 view sizes them: no two
// visible controls of a window lie over each other, and each lies within
// what holds it, in the main window's small and wide view and in the
// dialogs; the wide view's lists show every row.
// The core's headers first: windows.h defines its key names as macros.
#include "ControlOverlaps.h"
#include "WindowsFixture.h"
#include "model/Control.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "ProgramWindows.h"
#include "Pump.h"
#include "Widgets.h"

namespace {

using fw::testing::Box;
using fw::testing::PlacedControl;
using fw::winui::FormWindow;
using fw::winui::ProgramWindows;
using fw::winui::testing::pump;

Box clientBox(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// Where a child window lies within its parent's client area.
Box placeOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// The visible controls of a window, each at its place within what holds it:
// a child window in its parent, a drawn one on its surface (the client
// area, or the panel it lies in).
std::vector<PlacedControl> placed(FormWindow& window) {
  std::vector<PlacedControl> found;
  for (fw::Component* component : window.form().components()) {
    fw::winui::Widget* widget = window.widgetOf(component->name());
    if (!widget) continue;
    const auto* control = dynamic_cast<const fw::Control*>(component);
    const fw::Control* panel = control ? control->parent() : nullptr;
    HWND holder = panel ? window.widgetOf(panel->name())->handle() : window.client().handle();
    if (!IsWindowVisible(holder)) continue;
    const std::string panelName = panel ? panel->name() : std::string();
    if (HWND own = widget->handle()) {
      if (IsWindowVisible(own)) found.push_back({component->name(), panelName, placeOf(own), clientBox(GetParent(own))});
    } else if (widget->drawn()) {
      const RECT b = widget->bounds();
      found.push_back({component->name(), panelName, {b.left, b.top, b.right, b.bottom}, clientBox(holder)});
    }
  }
  return found;
}

struct ControlPlaces : fw::winui::testing::WindowsFixture {};

TEST_F(ControlPlaces, NoControlLiesOverAnotherOrPastItsWindowInEveryView) {
  fw::TForm1& main = program->form1();
  struct View {
    const char* name;
    std::function<void()> open;
    std::function<FormWindow&()> window;
  };
  const View views[] = {
      {"the small main window", [] {}, [&]() -> FormWindow& { return windows->main(); }},
      {"the small main window with the about panel", [&] { performClick(main.ber1); },
       [&]() -> FormWindow& { return windows->main(); }},
      {"the wide main window",
       [&] {
         performClick(main.Image4);
         performClick(main.Button8);
       },
       [&]() -> FormWindow& { return windows->main(); }},
      {"the editor", [&] { program->form("TForm2")->show(); }, [&]() -> FormWindow& { return windows->editor(); }},
      {"the settings dialog", [&] { program->form("TForm3")->show(); },
       [&]() -> FormWindow& { return windows->settings(); }},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    v.open();
    pump();
    FormWindow& window = v.window();
    const std::vector<PlacedControl> controls = placed(window);
    EXPECT_GT(controls.size(), 5u);
    EXPECT_THAT(
        fw::testing::overlaps(window.form().name(), controls, window.px(window.form().clientWidth()), window.px(1)),
        ::testing::IsEmpty());
  }
}

// The ten lines of config.ini and the update check's reply stand in the
// wide view whole, every row in sight without scrolling.
TEST_F(ControlPlaces, TheWideViewsListsShowEveryRow) {
  fw::TForm1& main = program->form1();
  main.ListBox5.setItems({"Version 2.1", "http://example.invalid/fernwink"});
  performClick(main.Button8);
  pump();
  ASSERT_EQ(main.ListBox4.items().size(), 10u);
  for (const char* name : {"ListBox4", "ListBox5"}) {
    SCOPED_TRACE(name);
    HWND list = windows->main().widgetOf(name)->handle();
    const auto rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    ASSERT_GT(rows, 1);
    RECT shown;
    GetClientRect(list, &shown);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
    for (int row = 0; row < rows; ++row) {
      RECT r{};
      SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
      EXPECT_TRUE(r.top >= shown.top && r.bottom <= shown.bottom) << "row " << row << " at " << r.top;
    }
  }
}

}  // namespace
