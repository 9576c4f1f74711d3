#include "Surface.h"

#include <algorithm>
#include <windowsx.h>

#include "FormWindow.h"

namespace fw::winui {

namespace {

constexpr const wchar_t* kClass = L"FernwinkSurface";

void registerClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Surface::procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

bool contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

}  // namespace

Surface::Surface(FormWindow& window, HWND parent) : window_(window) {
  registerClass();
  hwnd_ = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                          parent, nullptr, GetModuleHandleW(nullptr), this);
  window_.watchKeys(hwnd_);
  setColor(std::nullopt);
}

Surface::~Surface() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (brush_) DeleteObject(brush_);
}

void Surface::add(Widget& widget) { widgets_.push_back(&widget); }

void Surface::remove(const Widget& widget) {
  widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), &widget), widgets_.end());
}

void Surface::setColor(std::optional<COLORREF> color) {
  color_ = color;
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(this->color());
  redraw();
}

COLORREF Surface::color() const { return color_ ? *color_ : GetSysColor(COLOR_BTNFACE); }

void Surface::setPanelLook(std::wstring caption, HFONT font, COLORREF textColor) {
  panel_ = true;
  caption_ = std::move(caption);
  captionFont_ = font;
  captionColor_ = textColor;
  redraw();
}

Widget* Surface::drawnAt(POINT point) const {
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
    if ((*it)->drawn() && contains((*it)->bounds(), point)) return *it;
  return nullptr;
}

Widget* Surface::childWidget(HWND child) const {
  if (!child) return nullptr;
  for (Widget* w : widgets_)
    if (w->handle() == child) return w;
  return nullptr;
}

// Drawn into a bitmap first, so that the picture beneath a label never
// shows alone for a moment.
void Surface::paint() {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(hwnd_, &ps);
  RECT area;
  GetClientRect(hwnd_, &area);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max(1L, area.right), std::max(1L, area.bottom));
  HGDIOBJ before = SelectObject(dc, bitmap);
  FillRect(dc, &area, brush_);
  for (Widget* w : widgets_)
    if (w->drawn()) w->paint(dc);
  if (panel_) {
    RECT edge = area;
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, captionColor_);
    HGDIOBJ font = SelectObject(dc, captionFont_);
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, font);
  }
  BitBlt(screen, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EndPaint(hwnd_, &ps);
}

// The topmost drawn widget takes the click if it has a use for it; else
// the panel, else the window's free area.
void Surface::click(POINT point) {
  if (Widget* w = drawnAt(point); w && w->click()) return;
  if (onClick && onClick()) return;
  window_.freeClick();
}

LRESULT CALLBACK Surface::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Surface*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Surface*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Surface::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(); return 0;
    case WM_LBUTTONUP: click(at); return 0;
    case WM_LBUTTONDBLCLK:
      if (Widget* w = drawnAt(at)) w->doubleClick();
      return 0;
    case WM_MOUSEMOVE:
      if (Widget* w = drawnAt(at)) w->hover();
      return 0;
    case WM_SETCURSOR: {
      POINT pointer;
      GetCursorPos(&pointer);
      ScreenToClient(hwnd_, &pointer);
      const Widget* w = reinterpret_cast<HWND>(wParam) == hwnd_ ? drawnAt(pointer) : nullptr;
      if (!w || !w->pointsAsHand()) break;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    }
    case WM_COMMAND:
      if (Widget* w = childWidget(reinterpret_cast<HWND>(lParam))) w->command(HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (Widget* w = childWidget(header.hwndFrom)) return w->notify(header);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
      auto* dc = reinterpret_cast<HDC>(wParam);
      if (Widget* w = childWidget(reinterpret_cast<HWND>(lParam)))
        if (HBRUSH brush = w->colors(dc)) return reinterpret_cast<LRESULT>(brush);
      if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        SetBkColor(dc, color());
        return reinterpret_cast<LRESULT>(brush_);
      }
      break;
    }
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace fw::winui
