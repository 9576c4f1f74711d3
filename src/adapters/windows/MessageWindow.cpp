#include "MessageWindow.h"

namespace fw::windows {

namespace {

constexpr UINT kRunPosted = WM_APP;
constexpr wchar_t kClassName[] = L"FernwinkMessageWindow";

void registerClassOnce(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

MessageWindow::MessageWindow() {
  registerClassOnce(&MessageWindow::procedure);
  hwnd_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
}

MessageWindow::~MessageWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
  std::lock_guard lock(postedMutex_);
  posted_.clear();
}

UINT MessageWindow::newMessage() { return nextMessage_++; }

void MessageWindow::listen(UINT message, Handler handler) { handlers_[message] = std::move(handler); }

void MessageWindow::forget(UINT message) { handlers_.erase(message); }

void MessageWindow::post(std::function<void()> work) {
  bool wasEmpty;
  {
    std::lock_guard lock(postedMutex_);
    wasEmpty = posted_.empty();
    posted_.push_back(std::move(work));
  }
  // One message wakes the loop for everything queued before it runs.
  if (wasEmpty) PostMessageW(hwnd_, kRunPosted, 0, 0);
}

void MessageWindow::runPosted() {
  for (;;) {
    std::function<void()> work;
    bool more;
    {
      std::lock_guard lock(postedMutex_);
      if (posted_.empty()) return;
      work = std::move(posted_.front());
      posted_.pop_front();
      more = !posted_.empty();
    }
    // The item may run a loop of its own (a modal box) and return only
    // when the user closes it: a wake-up of their own lets that loop run
    // the items behind it meanwhile. One that finds nothing left is idle.
    if (more) PostMessageW(hwnd_, kRunPosted, 0, 0);
    work();
  }
}

LRESULT CALLBACK MessageWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && message >= WM_APP) return self->handle(message, wParam, lParam);
  if (self && self->handlers_.count(message)) return self->handle(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT MessageWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunPosted) {
    runPosted();
    return 0;
  }
  auto it = handlers_.find(message);
  if (it == handlers_.end()) return DefWindowProcW(hwnd_, message, wParam, lParam);
  // A copy: the handler may forget its own message.
  Handler handler = it->second;
  return handler(wParam, lParam);
}

int runMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace fw::windows
