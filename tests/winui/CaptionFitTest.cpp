// Every caption of the windows, drawn in the fonts the Win32 view gives
// them at the window's DPI, fits the room its control gives it: a button's
// or a check box's own size as the common controls measure their text, a
// drop-down list's text field, a panel's face, and for a label the space up
// to the next control on its line and the edge of what holds it.
// The core's headers first: windows.h defines its key names as macros.
#include "CaptionsCutByDesign.h"
#include "WindowsFixture.h"
#include "model/Control.h"
#include "wintext/CodePageText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using fw::winui::FormWindow;

struct Misfit {
  std::string what;
  int need;
  int room;
};

std::ostream& operator<<(std::ostream& out, const Misfit& m) {
  return out << m.what << " needs " << m.need << " px, has " << m.room;
}

RECT placeIn(HWND child, HWND holder) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, holder, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int textWidth(HWND hwnd, HFONT font, const std::wstring& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ before = SelectObject(dc, font);
  RECT size{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, before);
  ReleaseDC(hwnd, dc);
  return size.right;
}

HFONT fontOf(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

std::wstring textOf(HWND hwnd) {
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  return text;
}

struct Checker {
  FormWindow& window;
  int shownWidth;  // in the window's pixels: the small main window hides its wide view
  std::vector<Misfit> found;

  // A caption measured as nothing was not measured at all: a misfit too.
  void check(const fw::Control& c, int need, int room) {
    const bool unmeasured = need <= 0 && !c.caption().empty();
    if (unmeasured || need > room)
      found.push_back({c.owner().name() + "." + c.name() + " \"" + c.caption() + "\"", need, room});
  }

  HWND holderOf(const fw::Control& c) const {
    return c.parent() ? window.widgetOf(c.parent()->name())->handle() : window.client().handle();
  }

  // The right end of a left-aligned text's room: the next visible control
  // to its right on its line, and the edge of what holds it.
  int roomEnd(const fw::Control& c, const RECT& box) const {
    HWND holder = holderOf(c);
    RECT area;
    GetClientRect(holder, &area);
    int end = c.parent() ? area.right : std::min<int>(area.right, shownWidth);
    for (fw::Component* component : window.form().components()) {
      fw::winui::Widget* other = window.widgetOf(component->name());
      const auto* control = dynamic_cast<const fw::Control*>(component);
      if (!other || !control || control == &c || holderOf(*control) != holder) continue;
      RECT r{};
      if (HWND own = other->handle()) {
        if (!IsWindowVisible(own)) continue;
        r = placeIn(own, holder);
      } else if (other->drawn()) {
        r = other->bounds();
      } else {
        continue;
      }
      if (r.left <= box.left || r.bottom <= box.top || r.top >= box.bottom) continue;
      end = std::min<int>(end, r.left);
    }
    return end;
  }

  void checkControl(const fw::Control& c, fw::winui::Widget& widget) {
    if (HWND own = widget.handle()) {
      if (!IsWindowVisible(own)) return;
      RECT client;
      GetClientRect(own, &client);
      switch (c.kind()) {
        case fw::ControlKind::Button:
        case fw::ControlKind::CheckBox: {
          SIZE ideal{};
          SendMessageW(own, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
          check(c, ideal.cx, client.right);
          break;
        }
        case fw::ControlKind::ComboBox: {
          COMBOBOXINFO parts{};
          parts.cbSize = sizeof parts;
          GetComboBoxInfo(own, &parts);
          check(c, textWidth(own, fontOf(own), textOf(own)), parts.rcItem.right - parts.rcItem.left);
          break;
        }
        case fw::ControlKind::Panel:
          check(c, textWidth(own, window.fontOf(c), fw::windows::wideForDisplay(c.caption())),
                client.right - 2 * GetSystemMetrics(SM_CXEDGE));
          break;
        default: break;
      }
      return;
    }
    auto* label = dynamic_cast<fw::winui::LabelWidget*>(&widget);
    if (!label || !label->drawn()) return;
    const RECT box = label->bounds();
    if (!c.parent() && box.left >= shownWidth) return;
    const int need = textWidth(window.client().handle(), label->font(), label->text());
    const bool ownWidth = c.place().width > 0;
    check(c, need, ownWidth ? box.right - box.left : roomEnd(c, box) - box.left);
  }

  void checkAll() {
    for (fw::Component* component : window.form().components()) {
      const auto* control = dynamic_cast<const fw::Control*>(component);
      fw::winui::Widget* widget = control ? window.widgetOf(control->name()) : nullptr;
      if (!widget || fw::testing::kCaptionsCutByDesign.count(window.form().name() + "." + control->name())) continue;
      if (control->parent() && !IsWindowVisible(holderOf(*control))) continue;
      checkControl(*control, *widget);
    }
  }
};

std::vector<Misfit> misfits(FormWindow& window, int shownDesignWidth) {
  Checker checker{window, window.px(shownDesignWidth), {}};
  checker.checkAll();
  return checker.found;
}

struct CaptionFit : fw::winui::testing::WindowsFixture {};

TEST_F(CaptionFit, TheMainWindowNarrowWithTheAboutPanelAndWide) {
  performClick(form1().ber1);
  fw::winui::testing::pump();
  EXPECT_THAT(misfits(windows->main(), fw::TForm1::kNarrowClientWidth), ::testing::IsEmpty());
  performClick(form1().Image4);
  performClick(form1().Button8);
  fw::winui::testing::pump();
  EXPECT_THAT(misfits(windows->main(), fw::TForm1::kWideClientWidth), ::testing::IsEmpty());
}

TEST_F(CaptionFit, TheEditorAndTheSettingsDialog) {
  for (const char* name : {"TForm2", "TForm3"}) {
    SCOPED_TRACE(name);
    program->form(name)->show();
    fw::winui::testing::pump();
    FormWindow& window = std::string(name) == "TForm2" ? static_cast<FormWindow&>(windows->editor())
                                                       : static_cast<FormWindow&>(windows->settings());
    EXPECT_THAT(misfits(window, window.form().clientWidth()), ::testing::IsEmpty());
    program->form(name)->hide();
  }
}

// The clock's time at the size the screen sets, in the digits that are the
// widest; the warning is left to its own check (its lines are cut by design).
TEST_F(CaptionFit, TheClockOnTheScreen) {
  actions.localTime.setText("10:05:12");
  actions.screen.setSize(1280, 1024);
  program->form("TForm5")->show();
  fw::winui::testing::pump();
  EXPECT_THAT(misfits(windows->clock(), 1280), ::testing::IsEmpty());
}

}  // namespace
