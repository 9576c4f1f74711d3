#include "PathField.h"

#include <commctrl.h>

namespace fw::winui {

namespace {

constexpr UINT_PTR kSubclassId = 3;
constexpr wchar_t kEllipsis = L'\u2026';

int textWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

bool isLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::wstring textOf(HWND edit) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

RECT textArea(HWND edit) {
  RECT area{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  return area;
}

// Draws with the font the edit has been given.
template <class Draw>
auto withFont(HWND edit, HDC dc, Draw draw) {
  HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  auto result = draw();
  SelectObject(dc, before);
  return result;
}

bool drawsItself(HWND edit) { return GetFocus() == edit || GetWindowTextLengthW(edit) == 0; }

LRESULT CALLBACK procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_NCDESTROY: RemoveWindowSubclass(edit, procedure, kSubclassId); break;
    case WM_PAINT: {
      if (drawsItself(edit)) break;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(edit, &paint);
      paintPathField(edit, dc);
      EndPaint(edit, &paint);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      InvalidateRect(edit, nullptr, TRUE);
      return result;
    }
    default: break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

std::wstring pathEndShown(HDC dc, const std::wstring& text, int width) {
  if (textWidth(dc, text) <= width) return text;
  std::wstring best(1, kEllipsis);
  for (std::size_t start = text.size(); start-- > 0;) {
    if (isLowSurrogate(text[start])) continue;
    std::wstring candidate = kEllipsis + text.substr(start);
    if (textWidth(dc, candidate) > width) break;
    best = std::move(candidate);
  }
  return best;
}

void showPathEnd(HWND edit) {
  SetWindowSubclass(edit, procedure, kSubclassId, 0);
  InvalidateRect(edit, nullptr, TRUE);
}

std::wstring pathFieldShown(HWND edit) {
  const RECT area = textArea(edit);
  HDC dc = GetDC(edit);
  std::wstring shown = withFont(edit, dc, [&] { return pathEndShown(dc, textOf(edit), area.right - area.left); });
  ReleaseDC(edit, dc);
  return shown;
}

// In the colours the edit would draw itself in, which its parent gives.
void paintPathField(HWND edit, HDC dc) {
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(edit), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(edit)));
  if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
  if (!IsWindowEnabled(edit)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT client;
  GetClientRect(edit, &client);
  FillRect(dc, &client, brush);
  SetBkMode(dc, TRANSPARENT);
  RECT area = textArea(edit);
  const std::wstring shown = pathFieldShown(edit);
  withFont(edit, dc, [&] {
    return DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &area,
                     DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
  });
}

}  // namespace fw::winui
