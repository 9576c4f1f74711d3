#include "FormWindow.h"

#include <algorithm>

#include "ControlWidgets.h"
#include "DesignColors.h"
#include "Pictures.h"
#include "wintext/CodePageText.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

namespace {

constexpr const wchar_t* kClass = L"FernwinkForm";
// Drawing what changed, once the message being handled is done.
constexpr UINT kShowPending = WM_APP + 0x100;

void registerClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = programIcon();
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

LRESULT CALLBACK keysOnly(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR window) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, keysOnly, 2);
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) reinterpret_cast<FormWindow*>(window)->keyDown(wParam);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

FormWindow::FormWindow(Form& form, Frame frame, HWND owner) : form_(form), frame_(frame) {
  static const bool common = [] {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES;
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)common;
  registerClass();
  hwnd_ = CreateWindowExW(frame.exStyle, kClass, L"", frame.style | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                          form.width(), form.clientHeight(), owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  dpi_ = windowDpi(hwnd_);
  SetWindowSubclass(
      hwnd_,
      [](HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
        return reinterpret_cast<FormWindow*>(self)->handle(message, wParam, lParam);
      },
      1, reinterpret_cast<DWORD_PTR>(this));
  client_ = std::make_unique<Surface>(*this, hwnd_);
  makeWidgets();
  showForm();
  form_.addObserver(this);
}

FormWindow::~FormWindow() {
  form_.removeObserver(this);
  // Controls inside a panel go before the panel.
  while (!widgets_.empty()) widgets_.pop_back();
  client_.reset();
  DestroyWindow(hwnd_);
  if (menu_) DestroyMenu(menu_);
}

void FormWindow::makeWidgets() {
  for (Component* component : form_.components()) {
    Surface* surface = client_.get();
    if (const auto* control = dynamic_cast<const Control*>(component); control && control->parent()) {
      const auto panel = byComponent_.find(control->parent());
      if (panel != byComponent_.end())
        if (Surface* inside = panelSurface(*panel->second)) surface = inside;
    }
    std::unique_ptr<Widget> widget = makeWidget(*component, *surface, *this);
    if (!widget) continue;
    surface->add(*widget);
    byComponent_[component] = widget.get();
    widget->show();
    widgets_.push_back(std::move(widget));
  }
}

Widget* FormWindow::widgetOf(std::string_view name) const {
  const auto found = byComponent_.find(form_.find(name));
  return found == byComponent_.end() ? nullptr : found->second;
}

HFONT FormWindow::fontOf(const Control& control) {
  return fonts_.font(designLogFont(control.font(), form_.font(), control.fontStyle(), dpi_));
}

HFONT FormWindow::fontOf(const DesignFont& font) { return fonts_.font(designLogFont(DesignFont{}, font, {}, dpi_)); }

void FormWindow::setMenuBar(const std::vector<Menu>& menus) {
  menuBar_ = &menus;
  HMENU before = menu_;
  menu_ = menus_.makeMenuBar(menus);
  SetMenu(hwnd_, menu_);
  if (before) DestroyMenu(before);
  fitClientSize();
}

void FormWindow::popupMenu(const PopupMenu& items) {
  HMENU menu = menus_.makePopup(items);
  POINT at;
  GetCursorPos(&at);
  // The window must be in front for the menu to close when the user
  // clicks elsewhere.
  SetForegroundWindow(hwnd_);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x,
                                                       at.y, 0, hwnd_, nullptr));
  DestroyMenu(menu);
  if (chosen) menus_.choose(chosen);
}

void FormWindow::setBackground(std::string_view colorName) { client_->setColor(designColor(colorName)); }

void FormWindow::setOpacity(int alpha) {
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(hwnd_, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

// A phone key changes several controls (log lines, the selection, the
// lamp) while its PC key is being injected: drawing waits until the
// message is handled, so the key goes out first, and a control changed
// several times is drawn once. A menu item at once: a menu the program is
// about to open must show the states it has just set.
void FormWindow::componentChanged(const Component& component) {
  if (const auto* control = dynamic_cast<const Control*>(&component); control && menus_.holds(*control)) {
    if (menuBar_) setMenuBar(*menuBar_);
    return;
  }
  if (std::find(pending_.begin(), pending_.end(), &component) != pending_.end()) return;
  if (pending_.empty()) PostMessageW(hwnd_, kShowPending, 0, 0);
  pending_.push_back(&component);
}

void FormWindow::showPending() {
  const std::vector<const Component*> changed = std::move(pending_);
  pending_.clear();
  for (const Component* component : changed) showComponent(*component);
}

void FormWindow::showComponent(const Component& component) {
  const auto found = byComponent_.find(&component);
  if (found != byComponent_.end()) found->second->show();
}

void FormWindow::formChanged(const Form&) { showForm(); }

// Moved to a monitor of another DPI (or the monitor's scale changed): the
// window takes the place Windows suggests, then every widget its place and
// font at the new DPI. The fonts of the old DPI stay in the cache, so that
// no control is left holding a deleted font.
void FormWindow::dpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const auto& widget : widgets_) widget->show();
  fitClientSize();
}

void FormWindow::showForm() {
  SetWindowTextW(hwnd_, wideForDisplay(form_.captionPieces()).c_str());
  EnableWindow(hwnd_, form_.enabled());
  fitClientSize();
  if (placed_ && IsWindowVisible(hwnd_)) keepOnScreen();
  if (IsWindowVisible(hwnd_) && form_.minimized() != (IsIconic(hwnd_) != FALSE))
    ShowWindow(hwnd_, form_.minimized() ? SW_MINIMIZE : SW_RESTORE);
}

// The outer size for the model's client size, measured again after the
// change: a menu bar that wraps takes more than the frame's rules say.
void FormWindow::fitClientSize() {
  if (IsIconic(hwnd_)) return;
  const int width = px(form_.clientWidth());
  const int height = px(form_.clientHeight());
  SetWindowPos(client_->handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, frame_.style, menu_ != nullptr, frame_.exStyle);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT inner;
    GetClientRect(hwnd_, &inner);
    if (inner.right == width && inner.bottom == height) return;
    outer.right += width - inner.right;
    outer.bottom += height - inner.bottom;
  }
}

RECT FormWindow::frameRect() const {
  RECT frame;
  GetWindowRect(hwnd_, &frame);
  return frame;
}

void FormWindow::moveTo(int left, int top) {
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::moveToDesign(int left, int top) { moveTo(px(left), px(top)); }

// A window widened past the screen's edge moves back onto the screen, so
// that all of it, and the button that narrows it again, stays in reach.
void FormWindow::keepOnScreen() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT area = monitor.rcWork;
  const RECT frame = frameRect();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = std::max(area.left, std::min(frame.left, area.right - width));
  const int top = std::max(area.top, std::min(frame.top, area.bottom - height));
  if (left != frame.left || top != frame.top) moveTo(left, top);
}

void FormWindow::visibilityChanged(const Form&) {
  if (!form_.visible()) {
    ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  showPending();
  if (!placed_ || placeAtEachShow()) placeOnScreen();
  placed_ = true;
  ShowWindow(hwnd_, frame_.activates ? SW_SHOW : SW_SHOWNOACTIVATE);
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | (frame_.activates ? 0 : SWP_NOACTIVATE));
  if (form_.minimized()) ShowWindow(hwnd_, SW_MINIMIZE);
}

void FormWindow::watchKeys(HWND child) { SetWindowSubclass(child, keysOnly, 2, reinterpret_cast<DWORD_PTR>(this)); }

void FormWindow::keyDown(WPARAM virtualKey) {
  if (!form_.onKeyDown) return;
  KeyModifiers modifiers;
  modifiers.shift = held(VK_SHIFT);
  modifiers.ctrl = held(VK_CONTROL);
  modifiers.alt = held(VK_MENU);
  modifiers.mouse = held(VK_LBUTTON) || held(VK_RBUTTON) || held(VK_MBUTTON);
  form_.onKeyDown(static_cast<int>(virtualKey), modifiers);
}

void FormWindow::freeClick() {
  if (form_.onClick) form_.onClick();
}

// The window goes only when the program has ended; otherwise the model
// decides what becomes of it.
void FormWindow::close() {
  const auto ended = [this] { return mayClose && mayClose(); };
  if (!ended()) form_.requestClose();
  if (ended() && onEnded) onEnded();
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kShowPending: showPending(); return 0;
    case WM_CLOSE: close(); return 0;
    case WM_DPICHANGED: dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_SYSCOMMAND:
      // The model decides where a minimized window goes.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && onMinimize) {
        onMinimize();
        return 0;
      }
      break;
    case WM_SIZE:
      // Brought back from the taskbar by the user.
      if (wParam == SIZE_RESTORED && form_.minimized()) form_.setMinimized(false);
      break;
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0 && menus_.choose(LOWORD(wParam))) return 0;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: keyDown(wParam); break;
    case WM_MOUSEACTIVATE:
      if (!frame_.activates) return MA_NOACTIVATE;
      break;
    default: break;
  }
  return DefSubclassProc(hwnd_, message, wParam, lParam);
}

bool runWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return false;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace fw::winui
