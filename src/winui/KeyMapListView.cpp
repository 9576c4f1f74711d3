#include "KeyMapListView.h"

#include "FormWindow.h"
#include "keymap/FileNamePieces.h"
#include "wintext/CodePageText.h"
#include "base/KeyMapList.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

KeyMapListView::KeyMapListView(FormWindow& window, KeyMapList& list, Surface& surface)
    : Widget(window), list_(list) {
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER |
                              LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
                          0, 0, 0, 0, surface.handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  ListView_InsertColumn(hwnd_, 0, &column);
  ListView_InsertColumn(hwnd_, 1, &column);
  SetWindowSubclass(hwnd_, subclass, 1, reinterpret_cast<DWORD_PTR>(this));
  show();
}

// Its place and columns are the design's, set again only for another DPI.
void KeyMapListView::layOut() {
  if (laidOutDpi_ == window_.dpi()) return;
  laidOutDpi_ = window_.dpi();
  const Place& p = list_.place();
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(window_.fontOf(list_.owner().font())), FALSE);
  SetWindowPos(hwnd_, nullptr, window_.px(p.left), window_.px(p.top), window_.px(p.width), window_.px(p.height),
               SWP_NOZORDER | SWP_NOACTIVATE);
  ListView_SetColumnWidth(hwnd_, 0, window_.px(KeyMapList::kKeyColumnWidth));
  ListView_SetColumnWidth(hwnd_, 1, window_.px(KeyMapList::kDescriptionColumnWidth));
}

KeyMapListView::~KeyMapListView() { DestroyWindow(hwnd_); }

const Component& KeyMapListView::component() const { return list_; }

// Rows are counted again only when they changed, so that a selection made
// by the user (which the list hears of) never pulls the rows from under
// the click.
void KeyMapListView::show() {
  showing_ = true;
  layOut();
  if (shownRevision_ != list_.rowsRevision()) {
    ListView_SetItemCountEx(hwnd_, static_cast<int>(list_.count()), 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
    shownRevision_ = list_.rowsRevision();
  }
  const int chosen = list_.itemIndex();
  const int shown = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
  if (shown != chosen) {
    ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (chosen >= 0) {
      ListView_SetItemState(hwnd_, chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      ListView_EnsureVisible(hwnd_, chosen, FALSE);
    }
  }
  showing_ = false;
}

void KeyMapListView::textOf(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= list_.count()) return;
  const KeyMapEntry& row = list_.at(static_cast<std::size_t>(item.iItem));
  cell_ = item.iSubItem == 0 ? wideForDisplay(row.key) : wideForDisplay(descriptionPieces(row.description()));
  item.pszText = cell_.data();
}

void KeyMapListView::selectionMoved() {
  if (showing_) return;
  list_.select(ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED));
}

LRESULT KeyMapListView::notify(const NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW: textOf(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))); break;
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) selectionMoved();
      break;
    }
    case LVN_ODSTATECHANGED: selectionMoved(); break;
    default: break;
  }
  return 0;
}

// The context menu belongs to the program: a right press goes to it alone
// and leaves the selection as it is. A left press selects first.
bool KeyMapListView::mouse(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
      if (list_.onMouseDown) list_.onMouseDown(MouseButton::Right);
      return true;
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return true;
    case WM_MBUTTONDOWN:
      if (list_.onMouseDown) list_.onMouseDown(MouseButton::Middle);
      return true;
    default: return false;
  }
}

LRESULT CALLBACK KeyMapListView::subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
  auto* view = reinterpret_cast<KeyMapListView*>(self);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, subclass, 1);
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) view->window_.keyDown(wParam);
  if (view->mouse(message)) return 0;
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  if (message == WM_LBUTTONDOWN && view->list_.onMouseDown) view->list_.onMouseDown(MouseButton::Left);
  if (message == WM_LBUTTONDBLCLK && view->list_.onDblClick) view->list_.onDblClick();
  return result;
}

}  // namespace fw::winui
