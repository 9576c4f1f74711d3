#pragma once
// A label whose font the program sets at run time (the popup, clock and
// warning windows size their texts to the screen).
#include <string>

#include "model/Control.h"

namespace fw {

struct LabelFont {
  std::string name;
  int height = 0;  // pixels
  bool bold = false;
  std::string color;  // a colour name of the design; empty: the window's text colour
};

class FontLabel : public Control {
 public:
  FontLabel(Form& owner, std::string name, Place place, LabelFont font, std::string caption = {})
      : Control(owner, std::move(name), ControlKind::Label, place, std::move(caption)),
        font_(std::move(font)) {}

  const LabelFont& font() const { return font_; }
  void setFontHeight(int height);

 private:
  LabelFont font_;
};

inline void FontLabel::setFontHeight(int height) {
  if (height == font_.height) return;
  font_.height = height;
  changed();
}

}  // namespace fw
