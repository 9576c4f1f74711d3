#include "ObserverWindow.h"

namespace fw::test {

namespace {

constexpr wchar_t kClassName[] = L"FernwinkTestObserver";

bool kept(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST &&
                                                               message != WM_MOUSEMOVE) ||
         message == WM_SYSCOMMAND;
}

}  // namespace

ObserverWindow::ObserverWindow(int x, int y, int width, int height) {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ObserverWindow::procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  // No frame, so that the client area is where the window is.
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"Fernwink test observer", WS_POPUP | WS_VISIBLE, x, y, width,
                          height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
  pumpUntil([this] { return focused(); });
}

ObserverWindow::~ObserverWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
  pumpFor(50);
}

bool ObserverWindow::focused() const { return GetForegroundWindow() == hwnd_ && GetFocus() == hwnd_; }

LRESULT CALLBACK ObserverWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ObserverWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && kept(message)) self->seen_.push_back({message, wParam, lParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool pumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG msg;
  while (!done() && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return done();
}

void pumpFor(DWORD milliseconds) {
  pumpUntil([] { return false; }, milliseconds);
}

}  // namespace fw::test
