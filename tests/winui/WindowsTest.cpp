// The six windows kept in step with their models, and the user's input
// reaching the models' handlers, on the program's stand-in ports.
// The core's headers first: windows.h defines its key names as macros.
#include "WindowsFixture.h"
#include "base/KeyMapEntry.h"
#include "model/Control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "PictureIds.h"
#include "Pictures.h"
#include "ProgramWindows.h"
#include "Pump.h"
#include "Widgets.h"
#include "wintext/CodePageText.h"

namespace {

using fw::winui::ProgramWindows;
using fw::winui::testing::pump;
using fw::winui::testing::windowText;

SIZE clientSize(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return {r.right, r.bottom};
}

struct Windows : fw::winui::testing::WindowsFixture {
  fw::Control& control(const char* form, const char* name) {
    return *static_cast<fw::Control*>(program->form(form)->find(name));
  }
};

TEST_F(Windows, TheMainWindowHasTheModelsCaptionAndClientSize) {
  HWND main = windows->main().handle();
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(windowText(main), L"Fernwink");
  EXPECT_EQ(clientSize(main).cx, 385);
  EXPECT_EQ(clientSize(main).cy, 437);
  form1().setCaption("Fernwink - test.kmap*");
  EXPECT_EQ(windowText(main), L"Fernwink - test.kmap*");
  // The wide view, by the invisible button's click.
  performClick(form1().Button8);
  pump();
  EXPECT_EQ(clientSize(main).cx, 947);
  EXPECT_EQ(clientSize(main).cy, 437);
}

TEST_F(Windows, AButtonShowsTheModelsStateAndItsClickReachesTheHandler) {
  HWND button = handleOf(windows->main(), "Button4");
  EXPECT_EQ(windowText(button), fw::windows::wideForDisplay(form1().Button4.caption()));
  form1().Button4.setCaption("Neu!");
  pump();
  EXPECT_EQ(windowText(button), L"Neu!");
  int clicks = 0;
  form1().Button4.onClick = [&clicks] { ++clicks; };
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  form1().Button4.setEnabled(false);
  pump();
  EXPECT_FALSE(IsWindowEnabled(button));
  form1().Button4.setVisible(false);
  pump();
  EXPECT_FALSE(IsWindowVisible(button));
}

TEST_F(Windows, ChangesAreDrawnOnceTheMessageIsHandled) {
  HWND button = handleOf(windows->main(), "Button4");
  const std::wstring before = windowText(button);
  form1().Button4.setCaption("A");
  form1().Button4.setCaption("B");
  EXPECT_EQ(windowText(button), before);
  pump();
  EXPECT_EQ(windowText(button), L"B");
}

TEST_F(Windows, TypedTextReachesTheModelAndTheModelsTextIsShown) {
  performClick(form1().ndern1);
  pump();
  fw::Control& edit = control("TForm3", "Edit1");
  HWND field = handleOf(windows->settings(), "Edit1");
  EXPECT_EQ(windowText(field), fw::windows::wideForDisplay(edit.text()));
  int changes = 0;
  edit.onChange = [&changes] { ++changes; };
  SetWindowTextW(field, L"1234");
  EXPECT_EQ(edit.text(), "1234");
  EXPECT_EQ(changes, 1);
  edit.setText("\xFC" "5");
  pump();
  EXPECT_EQ(windowText(field), L"\u00FC" L"5");
  // The program's own change is no typed text.
  EXPECT_EQ(changes, 1);
}

TEST_F(Windows, ACheckBoxClickSetsTheModelThenRunsTheHandler) {
  performClick(form1().ndern1);
  pump();
  fw::Control& box = control("TForm3", "CheckBox2");
  const bool before = box.checked();
  bool seen = !before;
  box.onClick = [&] { seen = box.checked(); };
  SendMessageW(handleOf(windows->settings(), "CheckBox2"), BM_CLICK, 0, 0);
  EXPECT_EQ(box.checked(), !before);
  EXPECT_EQ(seen, !before);
  box.setChecked(before);
  pump();
  EXPECT_EQ(SendMessageW(handleOf(windows->settings(), "CheckBox2"), BM_GETCHECK, 0, 0),
            before ? BST_CHECKED : BST_UNCHECKED);
}

TEST_F(Windows, ADropDownListShowsTheModelsRowsAndTakesAChoice) {
  HWND combo = handleOf(windows->main(), "ComComboBox1");
  fw::Control& ports = form1().ComComboBox1;
  ASSERT_EQ(ports.items().size(), 2u);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  wchar_t row[64] = {};
  SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(std::wstring(row), fw::windows::wideForDisplay(ports.items()[1]));
  ports.setItemIndex(0);
  pump();
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  int changes = 0;
  ports.onChange = [&changes] { ++changes; };
  // The arrow key in the closed field chooses the next row.
  SetFocus(combo);
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(ports.itemIndex(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(Windows, MenuItemsShowTheirStatesAndTheirChoiceReachesTheHandler) {
  auto& menus = windows->main().menus();
  HMENU bar = GetMenu(windows->main().handle());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), static_cast<int>(form1().MainMenu1.size()));
  form1().Speichern1.setEnabled(false);
  bar = GetMenu(windows->main().handle());
  EXPECT_TRUE(GetMenuState(bar, menus.commandOf(form1().Speichern1), MF_BYCOMMAND) & MF_GRAYED);
  form1().Speichern1.setEnabled(true);
  form1().Speichern1.setChecked(true);
  bar = GetMenu(windows->main().handle());
  const UINT state = GetMenuState(bar, menus.commandOf(form1().Speichern1), MF_BYCOMMAND);
  EXPECT_FALSE(state & MF_GRAYED);
  EXPECT_TRUE(state & MF_CHECKED);
  form1().Speichern1.setVisible(false);
  bar = GetMenu(windows->main().handle());
  EXPECT_EQ(GetMenuState(bar, menus.commandOf(form1().Speichern1), MF_BYCOMMAND), static_cast<UINT>(-1));
  // "About" through the menu shows the about panel.
  EXPECT_FALSE(form1().Panel4.visible());
  SendMessageW(windows->main().handle(), WM_COMMAND, MAKEWPARAM(menus.commandOf(form1().ber1), 0), 0);
  EXPECT_TRUE(form1().Panel4.visible());
  pump();
  EXPECT_TRUE(IsWindowVisible(handleOf(windows->main(), "Panel4")));
}

TEST_F(Windows, TheTrayMenuHoldsTheTrayItemsAndRunsTheChosenOne) {
  HMENU trayMenu = windows->main().makeTrayMenu();
  EXPECT_EQ(GetMenuItemCount(trayMenu), static_cast<int>(form1().PopupMenu1.size()));
  int chosen = 0;
  form1().Maximieren1.onClick = [&chosen] { ++chosen; };
  EXPECT_TRUE(windows->main().chooseMenuItem(GetMenuItemID(trayMenu, 0)));
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(windows->main().chooseMenuItem(1));
  DestroyMenu(trayMenu);
}

TEST_F(Windows, TheKeyMapListShowsTheRowsAndTellsTheUsersSelection) {
  HWND list = handleOf(windows->main(), "ListView1");
  fw::KeyMapEntry entry;
  entry.key = "5";
  entry.setDescription("Taste \xFC");
  form1().ListView1.append(entry);
  entry.key = "#";
  form1().ListView1.append(entry);
  pump();
  ASSERT_EQ(ListView_GetItemCount(list), 2);
  wchar_t cell[64] = {};
  ListView_GetItemText(list, 1, 0, cell, 64);
  EXPECT_EQ(std::wstring(cell), L"#");
  ListView_GetItemText(list, 0, 1, cell, 64);
  EXPECT_EQ(std::wstring(cell), fw::windows::wideForDisplay(form1().ListView1.at(0).description()));
  form1().ListView1.select(1);
  pump();
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
  // The user's selection.
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(form1().ListView1.itemIndex(), 0);
  // A right press goes to the program alone and leaves the selection.
  std::vector<fw::MouseButton> pressed;
  form1().ListView1.onMouseDown = [&pressed](fw::MouseButton b) { pressed.push_back(b); };
  SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 22));
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0], fw::MouseButton::Right);
  EXPECT_EQ(form1().ListView1.itemIndex(), 0);
}

TEST_F(Windows, ClicksOnDrawnLabelsReachTheirHandlers) {
  // Every fourth click on the footer credit opens the wide view.
  auto* label = dynamic_cast<fw::winui::LabelWidget*>(windows->main().widgetOf("Label11"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), fw::windows::wideForDisplay(form1().Label11.caption()));
  const RECT place = label->bounds();
  EXPECT_GT(place.right - place.left, 10);
  const LPARAM centre = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  HWND client = windows->main().client().handle();
  for (int i = 0; i < 4; ++i) SendMessageW(client, WM_LBUTTONUP, 0, centre);
  pump();
  EXPECT_EQ(form1().clientWidth(), 947);
  EXPECT_EQ(clientSize(windows->main().handle()).cx, 947);
}

TEST_F(Windows, APictureFollowsTheModelsPictureName) {
  auto* picture = dynamic_cast<fw::winui::PictureWidget*>(windows->main().widgetOf("Image7"));
  ASSERT_NE(picture, nullptr);
  form1().Image7.setPicture(form1().Image3.picture());
  pump();
  EXPECT_EQ(picture->picture(), FW_BITMAP_SWITCH_ACTIVE);
  form1().Image7.setPicture(form1().Image5.picture());
  pump();
  EXPECT_EQ(picture->picture(), FW_BITMAP_SWITCH_INACTIVE);
  BITMAP bitmap{};
  ASSERT_TRUE(GetObjectW(fw::winui::pictureBitmap(FW_BITMAP_SWITCH_INACTIVE), sizeof bitmap, &bitmap));
  EXPECT_EQ(bitmap.bmWidth, 153);
  EXPECT_EQ(bitmap.bmHeight, 33);
  EXPECT_EQ(bitmap.bmBitsPixel, 32);
  EXPECT_NE(fw::winui::trayIcon(fw::TrayIcon::Green), nullptr);
  EXPECT_NE(fw::winui::programIcon(), nullptr);
}

TEST_F(Windows, AKeyPressedInAControlReachesTheWindowOnce) {
  fw::Form& editor = *program->form("TForm2");
  std::vector<int> keys;
  editor.onKeyDown = [&keys](int vk, fw::KeyModifiers) { keys.push_back(vk); };
  SendMessageW(handleOf(windows->editor(), "Button3"), WM_KEYDOWN, 'A', 0);
  SendMessageW(windows->editor().client().handle(), WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(keys, (std::vector<int>{'A', VK_F5}));
}

TEST_F(Windows, TheSettingsDialogKeepsTheDisabledMainWindowBehindIt) {
  performClick(form1().ndern1);
  pump();
  HWND settings = windows->settings().handle();
  EXPECT_TRUE(IsWindowVisible(settings));
  EXPECT_EQ(windowText(settings), fw::windows::wideForDisplay(program->form("TForm3")->caption()));
  EXPECT_EQ(GetWindow(settings, GW_OWNER), windows->main().handle());
  EXPECT_EQ(IsWindowEnabled(windows->main().handle()) != FALSE, form1().enabled());
  EXPECT_EQ(clientSize(settings).cx, 400);
  EXPECT_EQ(clientSize(settings).cy, 297);
  // Centred on the main window.
  RECT main, dialog;
  GetWindowRect(windows->main().handle(), &main);
  GetWindowRect(settings, &dialog);
  EXPECT_NEAR((dialog.left + dialog.right) / 2, (main.left + main.right) / 2, 2);
}

// Boxes belong to the window the user works in: the settings dialog while
// it is shown over the disabled main window, else the main window.
TEST_F(Windows, TheWindowInFrontIsTheShownDialogElseTheMainWindow) {
  EXPECT_EQ(windows->inFront(), windows->main().handle());
  performClick(form1().ndern1);
  pump();
  EXPECT_EQ(windows->inFront(), windows->settings().handle());
  performClick(control("TForm3", "Button2"));
  pump();
  EXPECT_EQ(windows->inFront(), windows->main().handle());
}

// A window of fixed size has nothing to maximise, nor a frame to size.
TEST_F(Windows, FixedSizeWindowsOfferNoMaximiseButton) {
  for (fw::winui::FormWindow* window : {static_cast<fw::winui::FormWindow*>(&windows->main()),
                                        static_cast<fw::winui::FormWindow*>(&windows->editor()),
                                        static_cast<fw::winui::FormWindow*>(&windows->settings())}) {
    SCOPED_TRACE(window->form().name());
    const LONG_PTR style = GetWindowLongPtrW(window->handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
  }
}

TEST_F(Windows, ThePopupIsOnTopPartlyTransparentAndCentred) {
  program->form("TForm4")->show();
  pump();
  HWND popup = windows->popup().handle();
  EXPECT_TRUE(IsWindowVisible(popup));
  const LONG_PTR ex = GetWindowLongPtrW(popup, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(popup, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 177);
  RECT r;
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.right - r.left, 262);
  EXPECT_EQ(r.bottom - r.top, 105);
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  // A click anywhere is the window's: it hides.
  SendMessageW(windows->popup().client().handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  pump();
  EXPECT_FALSE(program->form("TForm4")->visible());
  EXPECT_FALSE(IsWindowVisible(popup));
}

// The whole time shows on screens of three sizes: a twelve-hour time or a
// locale's longer format in the largest font that fits the screen's width,
// the twenty-four-hour time in the font the width sets.
TEST_F(Windows, TheClockShrinksItsFontUntilTheTimeFitsTheScreen) {
  auto& label = dynamic_cast<fw::winui::LabelWidget&>(*windows->clock().widgetOf("Label1"));
  const auto widthIn = [&](HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    RECT size{0, 0, 0, 0};
    DrawTextW(dc, label.text().c_str(), static_cast<int>(label.text().size()), &size, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return static_cast<int>(size.right);
  };
  const auto heightOf = [](HFONT font) {
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    return std::abs(logFont.lfHeight);
  };
  struct Case {
    const char* time;
    bool shrinks;
  };
  const Case cases[] = {{"23:46:15", false}, {"11:46:15 PM", true}, {"23:46:15 Uhr", true}};
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 1024}, std::pair{1920, 1080}}) {
    actions.screen.setSize(width, height);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(width) + " " + c.time);
      actions.localTime.setText(c.time);
      program->form("TForm5")->show();
      pump();
      const int designed = heightOf(windows->clock().fontOf(control("TForm5", "Label1")));
      ASSERT_EQ(label.text(), fw::windows::wideForDisplay(c.time));
      EXPECT_LE(widthIn(label.font()), width);
      if (c.shrinks) {
        EXPECT_LT(heightOf(label.font()), designed);
        LOGFONTW larger{};
        GetObjectW(label.font(), sizeof larger, &larger);
        larger.lfHeight += larger.lfHeight < 0 ? -1 : 1;
        HFONT largerFont = CreateFontIndirectW(&larger);
        EXPECT_GT(widthIn(largerFont), width);  // no smaller than it must be
        DeleteObject(largerFont);
      } else {
        EXPECT_EQ(heightOf(label.font()), designed);
      }
      program->form("TForm5")->hide();
      pump();
    }
  }
}

TEST_F(Windows, TheLogPaneShowsEachEntryOnALine) {
  program->log().appendLog("erste");
  program->log().appendLog("zweite \xFC");
  pump();
  const std::wstring text = windowText(handleOf(windows->main(), "Memo1"));
  EXPECT_NE(text.find(L"erste\r\nzweite \u00FC"), std::wstring::npos);
}

TEST_F(Windows, TheCloseBoxAsksTheModelAndTheEndIsTold) {
  bool ended = false;
  windows->onEnded([&ended] { ended = true; });
  SendMessageW(windows->main().handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(program->ended());
  EXPECT_TRUE(ended);
}

TEST_F(Windows, MinimizingIsTheProgramsDecision) {
  SendMessageW(windows->main().handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  pump();
  // With a tray, the window goes there.
  EXPECT_FALSE(form1().visible());
  EXPECT_FALSE(IsWindowVisible(windows->main().handle()));
}

}  // namespace
