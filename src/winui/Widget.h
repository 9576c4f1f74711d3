#pragma once
// One widget per component of a window, by the component's kind: made
// once, drawn anew from the model whenever it changes, and forwarding the
// user's input to the model's handlers. A widget is either a child window
// (buttons, edits, lists...) or drawn by the surface it lies on (labels,
// pictures), which then hands it the pointer's clicks and moves.
#include <windows.h>
#include <commctrl.h>

namespace fw {
class Component;
}

namespace fw::winui {

class FormWindow;

class Widget {
 public:
  explicit Widget(FormWindow& window) : window_(window) {}
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  virtual const Component& component() const = 0;
  // Draws the component again from the model.
  virtual void show() = 0;

  // The child window, or nullptr for a widget its surface draws.
  virtual HWND handle() const { return nullptr; }

  // A drawn widget: whether it is shown, where, and how it is drawn.
  virtual bool drawn() const { return false; }
  virtual RECT bounds() const { return {}; }
  virtual void paint(HDC) {}
  // The pointer over a drawn widget; a click returns whether the widget
  // took it (else it goes on to what lies beneath).
  virtual bool click() { return false; }
  virtual void doubleClick() {}
  virtual void hover() {}
  virtual bool pointsAsHand() const { return false; }

  // A child window's notifications, which reach its parent.
  virtual void command(WORD) {}
  virtual LRESULT notify(const NMHDR&) { return 0; }
  // The colours of a child window's text and background; nullptr: the
  // system's.
  virtual HBRUSH colors(HDC) { return nullptr; }

 protected:
  FormWindow& window_;
};

}  // namespace fw::winui
