#pragma once
// A window of the presentation model: caption, visibility, size and its
// named components. Views and the scenario runner observe it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Component.h"
#include "model/DesignFont.h"
#include "model/TextPieces.h"

namespace fw {

// The modifier keys (and a mouse button) held with a key press.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool mouse = false;
};

class FormObserver {
 public:
  virtual ~FormObserver() = default;
  virtual void componentChanged(const Component&) {}
  virtual void formChanged(const Form&) {}
  virtual void visibilityChanged(const Form&) {}
};

class Form {
 public:
  // frameWidth: outer width minus client width (the window border).
  Form(std::string name, std::string caption, int clientWidth, int clientHeight, int frameWidth);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  // Which bytes of the caption are a file name (the KeyMap's, in the main
  // window's title). Unset: none are.
  void setCaptionSplit(TextSplit split) { captionSplit_ = split; }
  TextPieces captionPieces() const { return captionSplit_(caption_); }

  bool visible() const { return visible_; }
  void show();
  void hide();

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Minimized to the taskbar: shown, but folded away until the user brings
  // it back; the view keeps the window in this state.
  bool minimized() const { return minimized_; }
  void setMinimized(bool minimized);

  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }
  int width() const { return clientWidth_ + frameWidth_; }
  void setClientWidth(int width);
  void setWidth(int outerWidth) { setClientWidth(outerWidth - frameWidth_); }
  void setClientSize(int width, int height);

  // Runs when the window becomes visible / hidden.
  std::function<void()> onShow;
  std::function<void()> onHide;
  // A click on the window's free area.
  std::function<void()> onClick;
  // A request to close the window by its close box; without a handler the
  // window hides.
  std::function<void()> onCloseRequest;
  // A key pressed while the window has the focus (a Windows virtual-key code).
  std::function<void(int vk, KeyModifiers modifiers)> onKeyDown;

  void requestClose();

  // The face and size of the window's controls that name none of their own.
  const DesignFont& font() const { return font_; }
  void setFont(DesignFont font) { font_ = std::move(font); }

  Component* find(std::string_view name) const;
  const std::vector<Component*>& components() const { return components_; }

  void addObserver(FormObserver* observer);
  void removeObserver(FormObserver* observer);

  void describe(PropertyList& out) const;

 private:
  friend class Component;
  void adopt(Component* component) { components_.push_back(component); }
  void release(Component* component);
  void notifyChanged(const Component& component) const;
  void notifyForm() const;

  std::string name_;
  std::string caption_;
  TextSplit captionSplit_ = &ownText;
  bool visible_ = false;
  bool enabled_ = true;
  bool minimized_ = false;
  int clientWidth_;
  int clientHeight_;
  int frameWidth_;
  DesignFont font_ = interfaceFont();
  std::vector<Component*> components_;
  std::vector<FormObserver*> observers_;
};

}  // namespace fw
