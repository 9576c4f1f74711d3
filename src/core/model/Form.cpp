#include "model/Form.h"

#include <algorithm>

namespace fw {

Form::Form(std::string name, std::string caption, int clientWidth, int clientHeight, int frameWidth)
    : name_(std::move(name)),
      caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      frameWidth_(frameWidth) {}

void Form::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notifyForm();
}

void Form::show() {
  if (visible_) return;
  visible_ = true;
  for (auto* o : observers_) o->visibilityChanged(*this);
  if (onShow) onShow();
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  for (auto* o : observers_) o->visibilityChanged(*this);
  if (onHide) onHide();
}

void Form::requestClose() {
  if (onCloseRequest)
    onCloseRequest();
  else
    hide();
}

void Form::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  notifyForm();
}

void Form::setMinimized(bool minimized) {
  if (minimized == minimized_) return;
  minimized_ = minimized;
  notifyForm();
}

void Form::setClientWidth(int width) {
  if (width == clientWidth_) return;
  clientWidth_ = width;
  notifyForm();
}

void Form::setClientSize(int width, int height) {
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  notifyForm();
}

Component* Form::find(std::string_view name) const {
  for (auto* c : components_)
    if (c->name() == name) return c;
  return nullptr;
}

void Form::addObserver(FormObserver* observer) { observers_.push_back(observer); }

void Form::removeObserver(FormObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Form::release(Component* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
}

void Form::notifyChanged(const Component& component) const {
  for (auto* o : observers_) o->componentChanged(component);
}

void Form::notifyForm() const {
  for (auto* o : observers_) o->formChanged(*this);
}

void Form::describe(PropertyList& out) const {
  out.push_back({"Caption", Property::Kind::Text, caption_});
  out.push_back({"Visible", Property::Kind::Number, visible_ ? "1" : "0"});
  out.push_back({"Enabled", Property::Kind::Number, enabled_ ? "1" : "0"});
  out.push_back({"ClientWidth", Property::Kind::Number, std::to_string(clientWidth_)});
  out.push_back({"Width", Property::Kind::Number, std::to_string(width())});
  if (minimized_) out.push_back({"WindowState", Property::Kind::Name, "wsMinimized"});
}

}  // namespace fw
