#include "WinTray.h"

#include <cstdio>
#include <string>

#include "platform/ServiceReporter.h"
#include "text/DisplayText.h"
#include "text/Windows1252Literal.h"
#include "windows/MessageWindow.h"

namespace fw::windows {
namespace {

std::wstring fromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

}  // namespace

HICON makeDotIcon(COLORREF colour) {
  constexpr int kSize = 16;
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, kSize, kSize);
  HBITMAP mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The mask: white (transparent) around a black disc.
  HGDIOBJ old = SelectObject(dc, mask);
  PatBlt(dc, 0, 0, kSize, kSize, WHITENESS);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Ellipse(dc, 1, 1, kSize - 1, kSize - 1);
  // The picture: the disc in its colour on black.
  SelectObject(dc, picture);
  PatBlt(dc, 0, 0, kSize, kSize, BLACKNESS);
  HBRUSH brush = CreateSolidBrush(colour);
  SelectObject(dc, brush);
  SelectObject(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, 1, 1, kSize - 1, kSize - 1);
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask;
  info.hbmColor = picture;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(picture);
  return icon;
}

constexpr wchar_t kWatcherClass[] = L"FernwinkTaskbarWatcher";

WinTray::WinTray(MessageWindow& loop, ServiceReporter& reporter, TrayPictures pictures)
    : loop_(loop),
      reporter_(reporter),
      pictures_(pictures),
      callback_(loop.newMessage()),
      shown_(pictures.blue),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
  loop_.listen(callback_, [this](WPARAM, LPARAM lParam) { return mouse(lParam); });
  WNDCLASSW wc{};
  wc.lpfnWndProc = watcherProcedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWatcherClass;
  RegisterClassW(&wc);  // fails harmlessly when a second tray registered it
  // A tool window is never on the taskbar; this one is never shown.
  watcher_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWatcherClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             wc.hInstance, this);
  // Without it (no desktop to make it on) only a restart of the shell goes
  // unheard; the icon itself is there.
  if (!watcher_)
    std::fprintf(stderr, "fernwink: Tray: kein Fenster, das einen Neustart der Shell h\xC3\xB6rt (Fehler %lu)\n",
                 static_cast<unsigned long>(GetLastError()));
  add();
}

WinTray::~WinTray() {
  NOTIFYICONDATAW gone = data(0);
  if (added_) Shell_NotifyIconW(NIM_DELETE, &gone);
  if (watcher_) DestroyWindow(watcher_);
  loop_.forget(callback_);
}

LRESULT CALLBACK WinTray::watcherProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* tray = reinterpret_cast<WinTray*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (tray && message == tray->taskbarCreated_) {
    // The new shell holds no icon of ours, whatever it held before.
    tray->added_ = false;
    tray->add();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

NOTIFYICONDATAW WinTray::data(UINT flags) const {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = loop_.handle();
  nid.uID = kIconId;
  nid.uFlags = flags;
  nid.uCallbackMessage = callback_;
  nid.hIcon = shown_;
  wcsncpy(nid.szTip, kTooltip, sizeof nid.szTip / sizeof nid.szTip[0] - 1);
  return nid;
}

bool WinTray::add() const {
  NOTIFYICONDATAW nid = data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  added_ = Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
  if (!added_) reporter_.unavailable(kService, "die Shell nahm kein Tray-Symbol an (Shell_NotifyIconW NIM_ADD schlug fehl)");
  return added_;
}

void WinTray::setIcon(TrayIcon icon) {
  switch (icon) {
    case TrayIcon::Yellow: shown_ = pictures_.yellow; break;
    case TrayIcon::Green: shown_ = pictures_.green; break;
    case TrayIcon::Blue: shown_ = pictures_.blue; break;
  }
  if (!added_) return;
  NOTIFYICONDATAW nid = data(NIF_ICON);
  if (!Shell_NotifyIconW(NIM_MODIFY, &nid))
    reporter_.failed(kService, "Shell_NotifyIconW NIM_MODIFY schlug fehl: Fehler " + std::to_string(GetLastError()));
}

bool WinTray::available() const { return added_ || add(); }

LRESULT WinTray::mouse(LPARAM message) {
  switch (LOWORD(message)) {
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      if (onClick_) onClick_();
      break;
    case WM_RBUTTONUP:
      showMenu();
      break;
    default:
      break;
  }
  return 0;
}

// The menu is owned by the main window, brought to the front first, so that
// a click elsewhere closes it; the chosen item comes back as the result.
void WinTray::showMenu() {
  if (!items_) return;
  HMENU menu = CreatePopupMenu();
  UINT id = 1;
  for (const Control* item : *items_) {
    const UINT which = id++;
    if (!item->visible()) continue;
    if (item->caption() == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::wstring caption = fromUtf8(displayText(item->caption()));
    AppendMenuW(menu, MF_STRING | (item->enabled() ? 0 : MF_GRAYED), which, caption.c_str());
  }
  HWND owner = window_ ? window_ : loop_.handle();
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(owner);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen >= 1 && chosen <= items_->size()) performClick(*(*items_)[chosen - 1]);
}

void WinTray::setTaskbarButtonVisible(bool visible) {
  taskbarVisible_ = visible;
  if (!window_) {
    reporter_.failed("Taskleiste", "kein Hauptfenster, dessen Taskleisten-Knopf sich verbergen ließe"_cp1252);
    return;
  }
  LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
  style = visible ? (style & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW : (style & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW;
  SetWindowLongPtrW(window_, GWL_EXSTYLE, style);
}

}  // namespace fw::windows
