#include "DesignColors.h"
#include "FormWindow.h"
#include "wintext/CodePageText.h"
#include "Widgets.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

ButtonWidget::ButtonWidget(FormWindow& window, Control& control, Surface& surface)
    : ChildWidget(window, control, surface) {
  create(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
}

void ButtonWidget::showContent() { SetWindowTextW(hwnd_, wideForDisplay(control_.caption()).c_str()); }

void ButtonWidget::command(WORD code) {
  if (code == BN_CLICKED && control_.onClick) control_.onClick();
}

CheckBoxWidget::CheckBoxWidget(FormWindow& window, Control& control, Surface& surface)
    : ChildWidget(window, control, surface) {
  create(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP);
}

void CheckBoxWidget::showContent() {
  SetWindowTextW(hwnd_, wideForDisplay(control_.caption()).c_str());
  SendMessageW(hwnd_, BM_SETCHECK, control_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

SIZE CheckBoxWidget::contentSize() const { return {control_.caption().empty() ? 14 : 97, 17}; }

void CheckBoxWidget::command(WORD code) {
  if (code != BN_CLICKED) return;
  control_.setChecked(SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED);
  if (control_.onClick) control_.onClick();
}

MediaPlayerWidget::MediaPlayerWidget(FormWindow& window, Control& control, Surface& surface)
    : ChildWidget(window, control, surface) {
  create(L"STATIC", 0);
  const wchar_t* captions[] = {L"\u25B6", L"\u25A0"};
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = CreateWindowExW(0, L"BUTTON", captions[i], WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 0,
                                  0, 0, 0, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    watch(buttons_[i]);
  }
}

void MediaPlayerWidget::showContent() {
  for (int i = 0; i < 2; ++i)
    SetWindowPos(buttons_[i], nullptr, window_.px(i * (kButton + 1)), 0, window_.px(kButton), window_.px(kButton),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace fw::winui
