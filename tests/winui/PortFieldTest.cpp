// The port selector's field under wine: a path wider than the field shows
// its end in whole characters after an ellipsis, never a letter cut
// through; one that fits shows whole; the field's text, which the model
// gets, is the whole path either way. What the field draws on the screen
// is read back and compared.
// The core's headers first: windows.h defines its key names as macros.
#include "WindowsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PathField.h"
#include "ProgramWindows.h"
#include "Pump.h"
#include "Widgets.h"

namespace {

using fw::winui::ProgramWindows;
using fw::winui::testing::pump;
using fw::winui::testing::windowText;

// The pixels of a window's client area as drawn by `draw`.
std::vector<COLORREF> pixels(HWND hwnd, const std::function<void(HDC)>& draw) {
  RECT client;
  GetClientRect(hwnd, &client);
  HDC screen = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ before = SelectObject(memory, bitmap);
  draw(memory);
  std::vector<COLORREF> out;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) out.push_back(GetPixel(memory, x, y));
  SelectObject(memory, before);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, screen);
  return out;
}

std::vector<COLORREF> onScreen(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(hwnd, &client);
  return pixels(hwnd, [&](HDC memory) {
    HDC screen = GetDC(hwnd);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, screen);
  });
}

int widthIn(HWND edit, const std::wstring& text) {
  HDC dc = GetDC(edit);
  HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, before);
  ReleaseDC(edit, dc);
  return size.cx;
}

struct PortField : fw::winui::testing::WindowsFixture {};

TEST_F(PortField, ShowsAPathsEndInWholeCharactersAfterAnEllipsis) {
  HWND combo = windows->main().widgetOf("ComComboBox1")->handle();
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof parts;
  ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
  HWND edit = parts.hwndItem;
  ASSERT_NE(edit, nullptr);
  RECT area{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const int room = area.right - area.left;
  for (const std::wstring path : {L"\\\\.\\BTHENUM_Nokia_6230i_Serial_COM21", L"COM7"}) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    SetFocus(edit);
    SetWindowTextW(edit, path.c_str());
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    SetFocus(windows->main().widgetOf("Button1")->handle());
    pump();
    EXPECT_EQ(program->form1().ComComboBox1.text(), std::string(path.begin(), path.end()));
    EXPECT_EQ(windowText(edit), path);
    const std::wstring shown = fw::winui::pathFieldShown(edit);
    if (widthIn(edit, path) <= room) {
      EXPECT_EQ(shown, path);
    } else {
      ASSERT_EQ(shown.front(), L'\u2026');
      ASSERT_GT(shown.size(), 3u);
      EXPECT_EQ(path.substr(path.size() - (shown.size() - 1)), shown.substr(1));
      EXPECT_LE(widthIn(edit, shown), room);
      // No shorter than it must be: one character more would not fit.
      EXPECT_GT(widthIn(edit, L'\u2026' + path.substr(path.size() - shown.size())), room);
    }
    // The screen shows what the field draws, not the edit's own text
    // scrolled to its end.
    const std::vector<COLORREF> seen = onScreen(edit);
    const std::vector<COLORREF> drawn = pixels(edit, [&](HDC dc) { fw::winui::paintPathField(edit, dc); });
    ASSERT_EQ(seen.size(), drawn.size());
    int differing = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) differing += seen[i] != drawn[i];
    EXPECT_EQ(differing, 0) << "of " << seen.size() << " pixels";
  }
}

}  // namespace
