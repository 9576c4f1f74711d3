#include "model/Control.h"

namespace fw {

namespace {
// text() returns a reference, so its empty result needs a string that outlives the call; a
// temporary would dangle.
const std::string kEmpty;

Property flag(const char* name, bool value) {
  return {name, Property::Kind::Number, value ? "1" : "0"};
}
}  // namespace

Control::Control(Form& owner, std::string name, ControlKind kind, Place place, std::string caption)
    : Component(owner, std::move(name)), kind_(kind), place_(place), caption_(std::move(caption)) {}

// Place defines no comparison, so setting the same place again is reported too.
void Control::setPlace(Place place) {
  place_ = place;
  changed();
}

const std::string& Control::text() const {
  // For a combo box caption_ plays no part: the text follows from items_ and itemIndex_, and is
  // empty while no row is chosen.
  if (kind_ != ControlKind::ComboBox) return caption_;
  if (itemIndex_ < 0 || itemIndex_ >= static_cast<int>(items_.size())) return kEmpty;
  return items_[static_cast<std::size_t>(itemIndex_)];
}

void Control::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  ++textRewrites_;
  changed();
}

void Control::appendText(std::string_view tail) {
  if (tail.empty()) return;
  caption_ += tail;
  changed();
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed();
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed();
}

void Control::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  changed();
}

void Control::setColor(std::string color) {
  if (color == color_) return;
  color_ = std::move(color);
  changed();
}

void Control::setFontColor(std::string color) {
  if (color == fontColor_) return;
  fontColor_ = std::move(color);
  changed();
}

void Control::setPicture(std::string picture) {
  if (picture == picture_) return;
  picture_ = std::move(picture);
  changed();
}

void Control::setHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  changed();
}

void Control::setFontStyle(std::string style) {
  if (style == fontStyle_) return;
  fontStyle_ = std::move(style);
  changed();
}

// Replaces the whole font, height included, so a height set earlier through setFontHeight is lost.
void Control::setFont(DesignFont font) {
  font_ = std::move(font);
  changed();
}

void Control::setFontHeight(int height) {
  if (height == font_.height) return;
  font_.height = height;
  changed();
}

void Control::setCursor(std::string cursor) {
  if (cursor == cursor_) return;
  cursor_ = std::move(cursor);
  changed();
}

void Control::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  changed();
}

void Control::setScrollBars(std::string scrollBars) {
  if (scrollBars == scrollBars_) return;
  scrollBars_ = std::move(scrollBars);
  changed();
}

void Control::setEditable(bool editable) {
  if (editable == editable_) return;
  editable_ = editable;
  changed();
}

void Control::setItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // The index survives if it still fits: with row 3 chosen, a new list of four rows keeps 3,
  // whatever text is now there, while a list of two resets it to -1. This happens before
  // changed(), so no stale index is seen.
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  changed();
}

const std::string& Control::itemLabel(std::size_t index) const {
  if (index >= items_.size()) return kEmpty;
  const auto label = itemLabels_.find(items_[index]);
  return label == itemLabels_.end() ? items_[index] : label->second;
}

void Control::setItemLabels(std::map<std::string, std::string> labels) {
  if (labels == itemLabels_) return;
  itemLabels_ = std::move(labels);
  changed();
}

std::string Control::itemForShown(const std::string& shown) const {
  for (const auto& item : items_) {
    const auto label = itemLabels_.find(item);
    if (label != itemLabels_.end() && label->second == shown) return item;
  }
  return shown;
}

void Control::addItem(std::string item) {
  items_.push_back(std::move(item));
  changed();
}

void Control::insertItem(std::size_t index, std::string item) {
  // An index past the end appends: 9 in a list of three rows becomes 3. itemIndex_ is not moved
  // along, so with row 1 chosen, an insertion at 0 makes it name the former row 0.
  if (index > items_.size()) index = items_.size();
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  changed();
}

void Control::setItem(std::size_t index, std::string item) {
  // An index outside the list is ignored, without a notification.
  if (index >= items_.size()) return;
  items_[index] = std::move(item);
  changed();
}

void Control::setItemIndex(int index) {
  // Anything out of range means "no row", -1. The cast keeps the comparison signed; against an
  // unsigned size, -1 would count as huge. As this comes before the equality test, asking for row
  // 7 of three while none is chosen reports nothing.
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  changed();
}

// Edits and memos keep their text in caption_ too, but print it as "Text"; no kind answers true
// both here and in hasText.
bool Control::hasCaption() const {
  switch (kind_) {
    case ControlKind::Button:
    case ControlKind::Label:
    case ControlKind::CheckBox:
    case ControlKind::Panel:
    case ControlKind::MenuItem:
      return true;
    default:
      return false;
  }
}

bool Control::hasText() const {
  return kind_ == ControlKind::Edit || kind_ == ControlKind::Memo || kind_ == ControlKind::ComboBox;
}

bool Control::hasItems() const {
  return kind_ == ControlKind::ComboBox || kind_ == ControlKind::ListBox;
}

// The order of the push_back calls is the printed order. Place, font, parent, readOnly, editable
// and scrollBars are not listed, although changing them, parent aside, notifies the form.
void Control::describe(PropertyList& out) const {
  if (hasCaption()) out.push_back({"Caption", Property::Kind::Text, caption_});
  if (hasText()) out.push_back({"Text", Property::Kind::Text, text()});
  out.push_back(flag("Enabled", enabled_));
  out.push_back(flag("Visible", visible_));
  if (kind_ == ControlKind::CheckBox || kind_ == ControlKind::MenuItem)
    out.push_back(flag("Checked", checked_));
  // An empty name stands for the window's default and is left out, here and for the next three
  // properties.
  if (!color_.empty()) out.push_back({"Color", Property::Kind::Name, color_});
  if (!fontColor_.empty()) out.push_back({"FontColor", Property::Kind::Name, fontColor_});
  if (!fontStyle_.empty()) out.push_back({"FontStyle", Property::Kind::Name, fontStyle_});
  if (!cursor_.empty()) out.push_back({"Cursor", Property::Kind::Name, cursor_});
  if (kind_ == ControlKind::Image) out.push_back({"Picture", Property::Kind::Name, picture_});
  if (hasItems()) {
    // Printed even without a choice: two rows and none chosen give ItemIndex -1, then Items[0] and
    // Items[1].
    out.push_back({"ItemIndex", Property::Kind::Number, std::to_string(itemIndex_)});
    for (std::size_t i = 0; i < items_.size(); ++i)
      out.push_back({"Items[" + std::to_string(i) + "]", Property::Kind::Text, items_[i]});
  }
  // Edits and combo boxes list their hint even when it is empty, other kinds only when one is set.
  if (kind_ == ControlKind::Edit || kind_ == ControlKind::ComboBox || !hint_.empty())
    out.push_back({"Hint", Property::Kind::Text, hint_});
}

}  // namespace fw
