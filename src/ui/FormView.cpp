#include "FormView.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "ControlWidgets.h"
#include "DesignColors.h"
#include "DesignFonts.h"
#include "KeyMapListView.h"
#include "QtText.h"
#include "VirtualKeys.h"
#include "base/KeyMapList.h"
#include "model/Control.h"

namespace fw::ui {

FormView::FormView(Form& form, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), form_(form), client_(new QWidget(this)), menus_(this) {
  setObjectName(QString::fromStdString(form.name()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(client_);
  setFont(designFont(form.font()));
  makeWidgets();
  showForm();
  form_.addObserver(this);
  qApp->installEventFilter(this);
}

void FormView::setBackground(std::string_view colorName) {
  const auto color = designColor(colorName);
  if (!color) return;
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, *color);
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);
}

FormView::~FormView() { form_.removeObserver(this); }

void FormView::makeWidgets() {
  for (Component* component : form_.components()) {
    if (auto* list = dynamic_cast<KeyMapList*>(component)) {
      widgets_[list] = new KeyMapListView(*list, client_);
      continue;
    }
    auto* control = dynamic_cast<Control*>(component);
    if (!control) continue;
    const auto parent = control->parent() ? widgets_.find(control->parent()) : widgets_.end();
    QWidget* widget = makeControlWidget(*control, parent == widgets_.end() ? client_ : parent->second);
    if (!widget) continue;
    widget->setObjectName(QString::fromStdString(control->name()));
    widgets_[control] = widget;
    showControl(*widget, *control, form_.name());
  }
}

QWidget* FormView::widgetOf(std::string_view name) const {
  const Component* component = form_.find(name);
  const auto found = widgets_.find(component);
  return found == widgets_.end() ? nullptr : found->second;
}

QMenuBar& FormView::addMenuBar(const std::vector<Menu>& menus) {
  auto* bar = new QMenuBar(this);
  menus_.fillMenuBar(*bar, menus);
  layout()->setMenuBar(bar);
  return *bar;
}

// A phone key changes several controls (log lines, the selection, the
// lamp) while its PC key is being injected: drawing waits until the event
// is handled, so the key goes out first, and a control changed several
// times is drawn once.
void FormView::componentChanged(const Component& component) {
  // A menu item at once: a menu the program is about to open must show
  // the states it has just set.
  if (auto* control = dynamic_cast<const Control*>(&component); control && menus_.show(*control)) return;
  if (std::find(pending_.begin(), pending_.end(), &component) != pending_.end()) return;
  if (pending_.empty()) QMetaObject::invokeMethod(this, [this] { showPending(); }, Qt::QueuedConnection);
  pending_.push_back(&component);
}

void FormView::showPending() {
  const std::vector<const Component*> changed = std::move(pending_);
  pending_.clear();
  for (const Component* component : changed) showComponent(*component);
}

void FormView::showComponent(const Component& component) {
  if (auto* control = dynamic_cast<const Control*>(&component); control && menus_.show(*control)) return;
  const auto found = widgets_.find(&component);
  if (found == widgets_.end()) return;
  if (auto* list = dynamic_cast<KeyMapListView*>(found->second)) return list->showList();
  const auto& control = static_cast<const Control&>(component);
  showControl(*found->second, control, form_.name());
  controlShown(*found->second, control);
}

void FormView::formChanged(const Form&) { showForm(); }

void FormView::showForm() {
  setWindowTitle(toQt(form_.caption()));
  setEnabled(form_.enabled());
  client_->setFixedSize(form_.clientWidth(), form_.clientHeight());
  layout()->activate();
  // A wider window brings controls into sight.
  for (const auto& [component, widget] : widgets_)
    if (waitsForSight(*widget)) showComponent(*component);
  if (placed_ && isVisible()) keepOnScreen();
  if (form_.minimized() != isMinimized() && isVisible())
    setWindowState(form_.minimized() ? windowState() | Qt::WindowMinimized : windowState() & ~Qt::WindowMinimized);
}

// A window widened past the screen's edge moves back onto the screen, so
// that all of it, and the button that narrows it again, stays in reach.
void FormView::keepOnScreen() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  QRect frame = frameGeometry();
  const QPoint before = frame.topLeft();
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  if (frame.topLeft() != before) move(frame.topLeft());
}

void FormView::visibilityChanged(const Form&) {
  if (!form_.visible()) return hide();
  if (!placed_) {
    adjustSize();
    placeOnScreen();
    placed_ = true;
  }
  show();
  raise();
}

// The window closes only when the program ends; otherwise the model
// decides what becomes of it.
void FormView::closeEvent(QCloseEvent* event) {
  const auto ended = [this] { return mayClose && mayClose(); };
  if (!ended()) form_.requestClose();
  event->setAccepted(ended());
}

void FormView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || isMinimized() == form_.minimized()) return;
  // Brought back from the taskbar by the user.
  if (!isMinimized()) return form_.setMinimized(false);
  if (!onMinimize) return;
  // The model decides where a minimized window goes; until it says so the
  // window stays as it was.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  onMinimize();
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && form_.onClick) form_.onClick();
    return false;
  }
  // Keys reach the window first, then its focus widget and on up to the
  // window: they are forwarded once, at the window, whichever control has
  // the focus.
  if (event->type() == QEvent::KeyPress && watched == windowHandle())
    forwardKey(static_cast<const QKeyEvent&>(*event));
  return false;
}

void FormView::forwardKey(const QKeyEvent& key) {
  if (!form_.onKeyDown) return;
  const int vk = virtualKeyOf(key);
  if (vk == 0) return;
  KeyModifiers modifiers;
  modifiers.shift = key.modifiers().testFlag(Qt::ShiftModifier);
  modifiers.ctrl = key.modifiers().testFlag(Qt::ControlModifier);
  modifiers.alt = key.modifiers().testFlag(Qt::AltModifier);
  modifiers.mouse = QApplication::mouseButtons() != Qt::NoButton;
  form_.onKeyDown(vk, modifiers);
}

}  // namespace fw::ui
