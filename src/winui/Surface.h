#pragma once
// The area a window's controls lie on: the client area of a window, or a
// panel. It fills itself with its colour, draws its caption (a panel's)
// and the widgets without a window of their own in design order (later
// ones over earlier ones), and hands the pointer to the topmost of them.
// The notifications of the child windows on it go to their widgets.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Widget.h"

namespace fw::winui {

class Surface {
 public:
  Surface(FormWindow& window, HWND parent);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HWND handle() const { return hwnd_; }

  // Drawn or windowed, in design order.
  void add(Widget& widget);
  void remove(const Widget& widget);

  void setColor(std::optional<COLORREF> color);
  COLORREF color() const;
  HBRUSH brush() const { return brush_; }
  // A panel's raised edge and centred caption.
  void setPanelLook(std::wstring caption, HFONT font, COLORREF textColor);

  // A click on the surface that no widget on it took.
  std::function<bool()> onClick;

  // The drawn widget under a point of the surface, topmost first.
  Widget* drawnAt(POINT point) const;
  void redraw() const { InvalidateRect(hwnd_, nullptr, FALSE); }

  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);

 private:
  LRESULT handle(UINT message, WPARAM, LPARAM);
  void paint();
  Widget* childWidget(HWND child) const;
  void click(POINT point);

  FormWindow& window_;
  HWND hwnd_ = nullptr;
  std::vector<Widget*> widgets_;
  std::optional<COLORREF> color_;
  HBRUSH brush_ = nullptr;
  bool panel_ = false;
  std::wstring caption_;
  HFONT captionFont_ = nullptr;
  COLORREF captionColor_ = 0;
};

}  // namespace fw::winui
