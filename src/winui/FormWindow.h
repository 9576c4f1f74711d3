#pragma once
// A window of the presentation model on screen: a top-level window whose
// client area, of the model's size, holds one widget per control at its
// place, in design order, drawn again from the model whenever it changes.
// The model's sizes are the design's at 96 dpi, scaled here to the DPI of
// the window's monitor, and laid out anew when the window moves to a
// monitor of another DPI.
// The user's input goes to the model's handlers: clicks and choices to its
// controls, keys (whichever control has the focus) to onKeyDown, the close
// box to its close request, menu commands to their items.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DesignFonts.h"
#include "DpiScale.h"
#include "MenuItems.h"
#include "Surface.h"
#include "model/Control.h"
#include "model/Form.h"

namespace fw::winui {

// The frame of a window: its Win32 styles, and whether it may take the focus.
struct Frame {
  DWORD style;
  DWORD exStyle;
  bool activates = true;
};

class FormWindow : public FormObserver {
 public:
  FormWindow(Form& form, Frame frame, HWND owner = nullptr);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  Form& form() const { return form_; }
  HWND handle() const { return hwnd_; }
  Surface& client() { return *client_; }
  MenuItems& menus() { return menus_; }
  FontCache& fonts() { return fonts_; }
  // The DPI the window is laid out for, and a length of the design in its
  // pixels.
  int dpi() const { return dpi_; }
  int px(int design) const { return scaled(design, dpi_); }

  // The widget that shows a component of the window, by its design name.
  Widget* widgetOf(std::string_view name) const;
  // Shows the window if its model is visible already (once every window
  // of the program is made).
  void showIfVisible() { visibilityChanged(form_); }
  // Draws what changed since the last drawing (done by the message loop
  // once the message being handled is done).
  void showPending();

  // True once the program has ended: only then does the window go.
  std::function<bool()> mayClose;
  // The close box was used and the program has ended.
  std::function<void()> onEnded;
  // The minimize box or the system menu asked to minimize the window.
  std::function<void()> onMinimize;

  void componentChanged(const Component& component) override;
  void formChanged(const Form& form) override;
  void visibilityChanged(const Form& form) override;

  // What the widgets hand on: a key pressed in a child window, a click on
  // free area, a menu's item chosen by its command id.
  void keyDown(WPARAM virtualKey);
  void freeClick();
  void watchKeys(HWND child);
  // The font and text colour of a control, as its design gives them.
  HFONT fontOf(const Control& control);
  HFONT fontOf(const DesignFont& font);
  // Shows a popup menu of the design at the pointer and runs the item chosen.
  void popupMenu(const PopupMenu& items);

 protected:
  void setMenuBar(const std::vector<Menu>& menus);
  // The colour of the client area, by its design name.
  void setBackground(std::string_view colorName);
  // Partly transparent: 0 clear .. 255 opaque.
  void setOpacity(int alpha);
  // Where the window goes when it is shown; by default where it was put
  // the first time.
  virtual void placeOnScreen() {}
  virtual bool placeAtEachShow() const { return false; }
  // Screen pixels, or the design's units of the model's own positions.
  void moveTo(int left, int top);
  void moveToDesign(int left, int top);
  RECT frameRect() const;
  void keepOnScreen();

 private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM, LPARAM);
  void makeWidgets();
  void showForm();
  void fitClientSize();
  void showComponent(const Component& component);
  void dpiChanged(int dpi, const RECT& suggested);
  void close();

  Form& form_;
  Frame frame_;
  HWND hwnd_ = nullptr;
  int dpi_ = kDesignDpi;
  FontCache fonts_;
  MenuItems menus_;
  std::unique_ptr<Surface> client_;
  const std::vector<Menu>* menuBar_ = nullptr;
  HMENU menu_ = nullptr;
  std::vector<std::unique_ptr<Widget>> widgets_;
  std::unordered_map<const Component*, Widget*> byComponent_;
  bool placed_ = false;
  std::vector<const Component*> pending_;
};

// Runs every message waiting for this thread; returns false at WM_QUIT.
bool runWaitingMessages();

}  // namespace fw::winui
