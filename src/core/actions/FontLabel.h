#pragma once
// A label whose font the program sets at run time (the popup, clock and
// warning windows size their texts to the screen).
#include <string>

#include "model/Control.h"

namespace fw {

using LabelFont = DesignFont;

class FontLabel : public Control {
 public:
  FontLabel(Form& owner, std::string name, Place place, LabelFont font, std::string caption = {})
      : Control(owner, std::move(name), ControlKind::Label, place, std::move(caption)) {
    setFont(std::move(font));
  }
};

}  // namespace fw
