#include "ControlWidgets.h"

#include "DesignColors.h"
#include "FormWindow.h"
#include "KeyMapListView.h"
#include "wintext/CodePageText.h"
#include "Widgets.h"
#include "base/KeyMapList.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

PanelWidget::PanelWidget(FormWindow& window, Control& control, Surface& surface)
    : Widget(window), control_(control), inside_(window, surface.handle()) {
  SetWindowPos(inside_.handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  inside_.onClick = [&control] {
    if (!control.onClick) return false;
    control.onClick();
    return true;
  };
}

void PanelWidget::show() {
  inside_.setColor(designColor(control_.color()));
  const std::string& textName = control_.font().color.empty() ? control_.fontColor() : control_.font().color;
  inside_.setPanelLook(wideForDisplay(control_.caption()), window_.fontOf(control_),
                       designColor(textName).value_or(GetSysColor(COLOR_WINDOWTEXT)));
  const Place& p = control_.place();
  const FormWindow& w = window_;
  SetWindowPos(inside_.handle(), nullptr, w.px(p.left), w.px(p.top), w.px(p.width), w.px(p.height),
               SWP_NOZORDER | SWP_NOACTIVATE);
  EnableWindow(inside_.handle(), control_.enabled());
  ShowWindow(inside_.handle(), control_.visible() ? SW_SHOWNA : SW_HIDE);
}

std::unique_ptr<Widget> makeWidget(Component& component, Surface& surface, FormWindow& window) {
  if (auto* list = dynamic_cast<KeyMapList*>(&component)) return std::make_unique<KeyMapListView>(window, *list, surface);
  auto* control = dynamic_cast<Control*>(&component);
  if (!control) return nullptr;
  Control& c = *control;
  switch (c.kind()) {
    case ControlKind::Button: return std::make_unique<ButtonWidget>(window, c, surface);
    case ControlKind::Label: return std::make_unique<LabelWidget>(window, c, surface);
    case ControlKind::Edit: return std::make_unique<EditWidget>(window, c, surface);
    case ControlKind::Memo: return std::make_unique<MemoWidget>(window, c, surface);
    case ControlKind::CheckBox: return std::make_unique<CheckBoxWidget>(window, c, surface);
    case ControlKind::ComboBox: return std::make_unique<ComboBoxWidget>(window, c, surface);
    case ControlKind::ListBox: return std::make_unique<ListBoxWidget>(window, c, surface);
    case ControlKind::Image: return std::make_unique<PictureWidget>(window, c, surface);
    case ControlKind::Panel: return std::make_unique<PanelWidget>(window, c, surface);
    case ControlKind::MediaPlayer: return std::make_unique<MediaPlayerWidget>(window, c, surface);
    case ControlKind::MenuItem: return nullptr;
  }
  return nullptr;
}

Surface* panelSurface(Widget& widget) {
  auto* panel = dynamic_cast<PanelWidget*>(&widget);
  return panel ? &panel->inside() : nullptr;
}

}  // namespace fw::winui
