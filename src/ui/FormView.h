#pragma once
// A window of the presentation model on screen: a fixed-size client area
// holding one widget per control at its place, in design order (later
// controls lie on top of earlier ones), redrawn from the model whenever it
// changes. The user's input goes to the model's handlers: clicks and
// choices to its controls, keys (seen by the window first) to onKeyDown,
// the close box to its close request.
#include <QWidget>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "MenuActions.h"
#include "model/Form.h"

class QMenuBar;

namespace fw {
class Control;
}

namespace fw::ui {

class KeyMapListView;

class FormView : public QWidget, public FormObserver {
 public:
  FormView(Form& form, Qt::WindowFlags flags);
  ~FormView() override;
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  Form& form() const { return form_; }
  QWidget& client() const { return *client_; }
  MenuActions& menus() { return menus_; }
  // The widget that shows a component of the window, by its design name.
  QWidget* widgetOf(std::string_view name) const;
  // Shows the window if its model is visible already (once every view of
  // the program is made).
  void showIfVisible() { visibilityChanged(form_); }

  // True once the program has ended: only then does the window really close.
  std::function<bool()> mayClose;
  // The window manager or the minimize box asked to minimize the window.
  std::function<void()> onMinimize;

  void componentChanged(const Component& component) override;
  void formChanged(const Form& form) override;
  void visibilityChanged(const Form& form) override;

 protected:
  QMenuBar& addMenuBar(const std::vector<Menu>& menus);
  // The colour of the client area, by its design name.
  void setBackground(std::string_view colorName);
  // Where the window goes when it is shown; the window manager decides by
  // default.
  virtual void placeOnScreen() {}
  // A control has just been drawn from its model; a window that adjusts
  // how a control looks on its screen does so here.
  virtual void controlShown(QWidget&, const Control&) {}
  void keepOnScreen();

  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void makeWidgets();
  void showForm();
  void showComponent(const Component& component);
  void showPending();
  void forwardKey(const QKeyEvent& key);

  Form& form_;
  QWidget* client_;
  MenuActions menus_;
  std::unordered_map<const Component*, QWidget*> widgets_;
  bool placed_ = false;
  // Controls changed since the view last drew them, in the order of their
  // first change; drawn once the event being handled is done.
  std::vector<const Component*> pending_;
};

}  // namespace fw::ui
