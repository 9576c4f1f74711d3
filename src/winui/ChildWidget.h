#pragma once
// What every widget with a window of its own shares: its place on its
// surface (a width or height of 0 sizes it by its content; both in the
// design's units, scaled to the window's DPI), whether it is
// shown and enabled, its font and colours, and keys pressed in it, which
// go to the window first.
#include <string>

#include "Surface.h"
#include "Widget.h"
#include "model/Control.h"

namespace fw::winui {

class ChildWidget : public Widget {
 public:
  ChildWidget(FormWindow& window, Control& control, Surface& surface);
  ~ChildWidget() override;

  const Component& component() const override { return control_; }
  HWND handle() const override { return hwnd_; }
  void show() override;
  HBRUSH colors(HDC dc) override;

 protected:
  void create(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
  virtual void showContent() = 0;
  // The size it takes where the design gives none.
  virtual SIZE contentSize() const { return {75, 23}; }
  // The height the window is given for the height it shows (a drop-down
  // list's window holds its open list).
  virtual int windowHeight(int shown) const { return shown; }
  // True while the system's own state of the window would break on a new
  // font or place (a drop-down list that is open); it is shown again once
  // that state ends.
  virtual bool busy() const { return false; }
  // A field's background is the window colour, anything else's that of
  // the surface it lies on.
  virtual bool isField() const { return false; }
  // A message to the child window before its own handling: true when
  // taken.
  virtual bool input(UINT, WPARAM, LPARAM) { return false; }
  // Also sends the keys of a window inside this one (a combo box's edit)
  // to the form, and its other messages to `input`.
  void watch(HWND inner);

  Control& control_;
  Surface& surface_;
  HWND hwnd_ = nullptr;
  // Set while the widget changes its window itself, whose notifications
  // are then no user input.
  bool updating_ = false;

 private:
  static LRESULT CALLBACK subclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  HBRUSH brush_ = nullptr;
  COLORREF brushColor_ = 0;
};

// While alive, marks the widget's changes as its own.
class Updating {
 public:
  explicit Updating(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Updating() { flag_ = before_; }
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace fw::winui
