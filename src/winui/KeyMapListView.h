#pragma once
// A KeyMap list in report style: the key and the description of each row,
// no column headers, whole rows selected, nothing edited in place, the
// selection kept visible without the focus. The list view asks for each
// row's text as it draws it, so that a KeyMap of 65535 rows costs no more
// than the rows in sight.
#include <cstdint>
#include <string>

#include "Surface.h"
#include "Widget.h"

namespace fw {
class KeyMapList;
}

namespace fw::winui {

class KeyMapListView : public Widget {
 public:
  KeyMapListView(FormWindow& window, KeyMapList& list, Surface& surface);
  ~KeyMapListView() override;

  const Component& component() const override;
  HWND handle() const override { return hwnd_; }
  void show() override;
  LRESULT notify(const NMHDR& header) override;

 private:
  static LRESULT CALLBACK subclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  bool mouse(UINT message);
  void selectionMoved();
  void textOf(NMLVDISPINFOW& info);
  void layOut();

  KeyMapList& list_;
  HWND hwnd_ = nullptr;
  // The rows drawn are those of this revision; none drawn yet at first.
  std::uint64_t shownRevision_ = ~std::uint64_t{0};
  bool showing_ = false;
  // The DPI its place, columns and font are set for; none at first.
  int laidOutDpi_ = 0;
  std::wstring cell_;
};

}  // namespace fw::winui
