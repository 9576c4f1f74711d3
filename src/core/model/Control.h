#pragma once
// A visible control of a window design. One class serves every kind; the
// kind decides which properties it has and which the runner prints.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/Component.h"
#include "model/DesignFont.h"
#include "model/TextPieces.h"

namespace fw {

enum class ControlKind {
  Button,
  Label,
  Edit,
  Memo,
  CheckBox,
  ComboBox,
  ListBox,
  Image,
  Panel,
  MenuItem,
  MediaPlayer,
};

struct Place {
  int left = 0;
  int top = 0;
  int width = 0;   // 0: sized by its content
  int height = 0;
};

class Control : public Component {
 public:
  Control(Form& owner, std::string name, ControlKind kind, Place place, std::string caption = {});

  ControlKind kind() const { return kind_; }
  const Place& place() const { return place_; }
  void setPlace(Place place);

  // Caption of buttons, labels, check boxes, panels and menu items; text of
  // edits and memos. A combo box's text is its chosen row.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  const std::string& text() const;
  void setText(std::string text) { setCaption(std::move(text)); }
  // Adds to the end of the text. A view that drew the text while
  // textRewrites() had the same count holds a prefix of it and may add
  // only the new tail: a long log pane is not drawn anew for each line.
  void appendText(std::string_view tail);
  // Counts the changes of the text that were not appends.
  std::uint64_t textRewrites() const { return textRewrites_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool checked() const { return checked_; }
  void setChecked(bool checked);

  // Colours and pictures are named as in the window design.
  const std::string& color() const { return color_; }
  void setColor(std::string color);
  const std::string& fontColor() const { return fontColor_; }
  void setFontColor(std::string color);
  const std::string& picture() const { return picture_; }
  void setPicture(std::string picture);
  const std::string& hint() const { return hint_; }
  void setHint(std::string hint);
  // Font style and mouse cursor by their design names ("fsUnderline",
  // "crHandPoint"); empty: the window's defaults.
  const std::string& fontStyle() const { return fontStyle_; }
  void setFontStyle(std::string style);
  const std::string& cursor() const { return cursor_; }
  // The face and size the design gives this control; empty: the window's.
  const DesignFont& font() const { return font_; }
  void setFont(DesignFont font);
  void setFontHeight(int height);
  void setCursor(std::string cursor);

  // The panel a control lies in; its place is then within that panel.
  const Control* parent() const { return parent_; }
  void setParent(const Control& panel) { parent_ = &panel; }
  // An edit whose text the user cannot change (the program still can).
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  // A drop-down list that also takes a text the user types (a device path
  // that the list lacks); the text comes through `onTextEntered`.
  bool editable() const { return editable_; }
  void setEditable(bool editable);
  // A memo's scroll bars by their design name ("ssVertical"); empty: none.
  // A memo with a scroll bar follows its newest line, one without shows
  // its text from the top.
  const std::string& scrollBars() const { return scrollBars_; }
  void setScrollBars(std::string scrollBars);

  const std::vector<std::string>& items() const { return items_; }
  void setItems(std::vector<std::string> items);
  void addItem(std::string item);
  void insertItem(std::size_t index, std::string item);
  void setItem(std::size_t index, std::string item);
  void clearItems() { setItems({}); }
  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index);
  // What a list shows for a row: the label given for it (a port shown by
  // the phone it reaches), else the row itself. The rows stay what the
  // program stores and compares.
  const std::string& itemLabel(std::size_t index) const;
  void setItemLabels(std::map<std::string, std::string> labels);
  // The row that a text shown or typed in the list stands for: the row
  // whose label it is, else the text itself.
  std::string itemForShown(const std::string& shown) const;
  // Which bytes of the caption, text and rows are file names: a list of
  // chosen files, an action row naming a program. Unset: none are.
  void setTextSplit(TextSplit split) { textSplit_ = split; }
  TextPieces piecesOf(std::string_view text) const { return textSplit_(text); }

  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onChange;
  // The pointer moved over the control.
  std::function<void()> onHover;
  // An editable drop-down list: a typed text was committed (Enter, or the
  // field left), and the list is about to open.
  std::function<void(const std::string& text)> onTextEntered;
  std::function<void()> onDropDown;

  void describe(PropertyList& out) const override;

 private:
  bool hasCaption() const;
  bool hasText() const;
  bool hasItems() const;

  ControlKind kind_;
  Place place_;
  std::string caption_;
  std::uint64_t textRewrites_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  std::string color_;
  std::string fontColor_;
  std::string picture_;
  std::string hint_;
  std::string fontStyle_;
  std::string cursor_;
  DesignFont font_;
  const Control* parent_ = nullptr;
  bool readOnly_ = false;
  bool editable_ = false;
  std::string scrollBars_;
  std::vector<std::string> items_;
  std::map<std::string, std::string> itemLabels_;
  int itemIndex_ = -1;
  TextSplit textSplit_ = &ownText;
};

}  // namespace fw

namespace fw {

// The click action of a control as the program performs it: it runs the
// handler whether or not the control is enabled.
inline void performClick(const Control& control) {
  if (control.onClick) control.onClick();
}

}  // namespace fw
