#include "FormWindow.h"
#include "MemoText.h"
#include "PathField.h"
#include "wintext/CodePageText.h"
#include "Widgets.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

namespace {

std::wstring windowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The rows again only when they changed: a choice the user is making is
// not pulled from under the pointer.
template <UINT reset, UINT add>
void showRows(HWND hwnd, const Control& control, const std::vector<std::string>& items, std::vector<std::string>& shown) {
  if (items == shown) return;
  SendMessageW(hwnd, reset, 0, 0);
  for (const std::string& item : items)
    SendMessageW(hwnd, add, 0, reinterpret_cast<LPARAM>(wideForDisplay(control.piecesOf(item)).c_str()));
  shown = items;
}

std::wstring trimmed(std::wstring text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

}  // namespace

EditWidget::EditWidget(FormWindow& window, Control& control, Surface& surface)
    : ChildWidget(window, control, surface) {
  create(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

void EditWidget::showContent() {
  const Updating self(updating_);
  SendMessageW(hwnd_, EM_SETREADONLY, control_.readOnly(), 0);
  const std::wstring text = wideForDisplay(control_.piecesOf(control_.text()));
  if (windowText(hwnd_) != text) SetWindowTextW(hwnd_, text.c_str());
}

void EditWidget::command(WORD code) {
  if (code != EN_CHANGE || updating_) return;
  control_.setText(bytesFromTyped(windowText(hwnd_)));
  if (control_.onChange) control_.onChange();
}

MemoWidget::MemoWidget(FormWindow& window, Control& control, Surface& surface)
    : ChildWidget(window, control, surface) {
  create(L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, WS_EX_CLIENTEDGE);
  SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

// The log pane grows by one entry at a time: only the new tail goes to the
// edit. A memo with a scroll bar follows its newest line, one without
// shows its text from the top.
void MemoWidget::showContent() {
  const Updating self(updating_);
  SendMessageW(hwnd_, EM_SETREADONLY, control_.readOnly(), 0);
  const bool scrolls = control_.scrollBars() == "ssVertical";
  ShowScrollBar(hwnd_, SB_VERT, scrolls);
  std::wstring text = memoShown(control_.text());
  if (text == shown_) return;
  if (!shown_.empty() && text.compare(0, shown_.size(), shown_) == 0) {
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(hwnd_));
    SendMessageW(hwnd_, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str() + shown_.size()));
  } else {
    SetWindowTextW(hwnd_, text.c_str());
  }
  shown_ = std::move(text);
  const auto at = scrolls ? static_cast<WPARAM>(GetWindowTextLengthW(hwnd_)) : 0;
  SendMessageW(hwnd_, EM_SETSEL, at, static_cast<LPARAM>(at));
  SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

void MemoWidget::command(WORD code) {
  if (code != EN_CHANGE || updating_) return;
  shown_ = windowText(hwnd_);
  control_.setText(memoTyped(shown_, control_.text()));
  if (control_.onChange) control_.onChange();
}

bool MemoWidget::input(UINT message, WPARAM, LPARAM) {
  if (message == WM_LBUTTONUP && control_.onClick) control_.onClick();
  if (message == WM_LBUTTONDBLCLK && control_.onDblClick) control_.onDblClick();
  if (message == WM_MOUSEMOVE && control_.onHover) control_.onHover();
  return false;
}

ComboBoxWidget::ComboBoxWidget(FormWindow& window, Control& control, Surface& surface)
    : ChildWidget(window, control, surface) {
  const DWORD kind = control.editable() ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
  create(L"COMBOBOX", kind | WS_VSCROLL | WS_TABSTOP);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof parts;
  if (control.editable() && GetComboBoxInfo(hwnd_, &parts) && parts.hwndItem) {
    edit_ = parts.hwndItem;
    watch(edit_);
    showPathEnd(edit_);
  }
}

void ComboBoxWidget::showContent() {
  const Updating self(updating_);
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < control_.items().size(); ++i) labels.push_back(control_.itemLabel(i));
  showRows<CB_RESETCONTENT, CB_ADDSTRING>(hwnd_, control_, labels, shownItems_);
  SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(control_.itemIndex()), 0);
  if (!edit_) return;
  if (control_.itemIndex() < 0) SetWindowTextW(hwnd_, L"");
  // A narrow field shows the end of a path, where the device's name is.
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit_));
  if (GetFocus() != edit_) SendMessageW(edit_, EM_SETSEL, end, static_cast<LPARAM>(end));
}

// A font or place given to the combo box while its list is open leaves
// the list invisible with the mouse captured, so the window hears no click
// any more.
bool ComboBoxWidget::busy() const { return SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

void ComboBoxWidget::takeChoice() {
  if (choiceTaken_) return;
  choiceTaken_ = true;
  control_.setItemIndex(static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)));
  if (control_.onChange) control_.onChange();
}

std::wstring ComboBoxWidget::typedText() const { return trimmed(windowText(edit_)); }

// A typed text goes to the model as it is committed; the model decides
// whether it becomes a row.
void ComboBoxWidget::takeTypedText() {
  if (!edit_ || updating_) return;
  const std::string text = control_.itemForShown(bytesFromTyped(typedText()));
  if (text != control_.text() && control_.onTextEntered) control_.onTextEntered(text);
}

// A choice counts once the list closes on it, or at once when made by the
// arrow keys in the closed field; the system may tell of one choice twice
// (a change and its end), which counts once. The model may fill the list
// anew before it opens, and the new rows are shown at once.
void ComboBoxWidget::command(WORD code) {
  if (updating_) return;
  switch (code) {
    case CBN_SELENDOK: takeChoice(); break;
    case CBN_SELCHANGE:
      if (!SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0)) takeChoice();
      break;
    case CBN_DROPDOWN:
      choiceTaken_ = false;
      takeTypedText();
      if (control_.onDropDown) {
        control_.onDropDown();
        showContent();
      }
      break;
    case CBN_KILLFOCUS: takeTypedText(); break;
    // What the model changed while the list was open.
    case CBN_CLOSEUP: window_.componentChanged(control_); break;
    default: break;
  }
}

bool ComboBoxWidget::input(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_KEYDOWN) choiceTaken_ = false;
  if (message == WM_KEYDOWN && wParam == VK_RETURN && GetFocus() == edit_) {
    takeTypedText();
    return true;
  }
  return message == WM_CHAR && wParam == L'\r';
}

ListBoxWidget::ListBoxWidget(FormWindow& window, Control& control, Surface& surface)
    : ChildWidget(window, control, surface) {
  create(L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

void ListBoxWidget::showContent() {
  const Updating self(updating_);
  showRows<LB_RESETCONTENT, LB_ADDSTRING>(hwnd_, control_, control_.items(), shownItems_);
  SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(control_.itemIndex()), 0);
}

void ListBoxWidget::command(WORD code) {
  if (code != LBN_SELCHANGE || updating_) return;
  control_.setItemIndex(static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)));
  if (control_.onClick) control_.onClick();
}

}  // namespace fw::winui
