#include "ChildWidget.h"

#include "DesignColors.h"
#include "FormWindow.h"

namespace fw::winui {

ChildWidget::ChildWidget(FormWindow& window, Control& control, Surface& surface)
    : Widget(window), control_(control), surface_(surface) {}

ChildWidget::~ChildWidget() {
  if (hwnd_) DestroyWindow(hwnd_);
  if (brush_) DeleteObject(brush_);
}

void ChildWidget::create(const wchar_t* windowClass, DWORD style, DWORD exStyle) {
  hwnd_ = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                          surface_.handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  // Later controls lie over earlier ones, as in the design.
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  watch(hwnd_);
}

void ChildWidget::watch(HWND inner) { SetWindowSubclass(inner, subclass, 1, reinterpret_cast<DWORD_PTR>(this)); }

LRESULT CALLBACK ChildWidget::subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
  auto* widget = reinterpret_cast<ChildWidget*>(self);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, subclass, 1);
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) widget->window_.keyDown(wParam);
  if (widget->input(message, wParam, lParam)) return 0;
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void ChildWidget::show() {
  if (busy()) return;
  showContent();
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(window_.fontOf(control_)), FALSE);
  const Place& p = control_.place();
  const SIZE content = contentSize();
  const int width = p.width > 0 ? p.width : content.cx;
  const int height = p.height > 0 ? p.height : content.cy;
  const FormWindow& w = window_;
  SetWindowPos(hwnd_, nullptr, w.px(p.left), w.px(p.top), w.px(width), w.px(windowHeight(height)),
               SWP_NOZORDER | SWP_NOACTIVATE);
  EnableWindow(hwnd_, control_.enabled());
  ShowWindow(hwnd_, control_.visible() ? SW_SHOWNA : SW_HIDE);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH ChildWidget::colors(HDC dc) {
  const std::string& textName = control_.font().color.empty() ? control_.fontColor() : control_.font().color;
  SetTextColor(dc, designColor(textName).value_or(GetSysColor(COLOR_WINDOWTEXT)));
  const COLORREF fallback = isField() ? GetSysColor(COLOR_WINDOW) : surface_.color();
  const COLORREF background = designColor(control_.color()).value_or(fallback);
  SetBkColor(dc, background);
  if (!brush_ || brushColor_ != background) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(background);
    brushColor_ = background;
  }
  return brush_;
}

}  // namespace fw::winui
