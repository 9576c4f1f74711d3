#include "keymap/EditorDescription.h"

#include <algorithm>

#include "keymap/Description.h"
#include "keymap/EditorRows.h"
#include "keymap/SegmentKinds.h"
#include "keymap/TForm2.h"

namespace fw {

namespace {

void addTagged(std::string& out, const char* tag, const Control& list) {
  if (list.itemIndex() <= 0) return;
  out += "/ ";
  out += tag;
  out += ": ";
  out += list.text();
  out += ' ';
}

void addFlag(std::string& out, const char* name, const Control& box) {
  if (!box.checked()) return;
  out += "/ ";
  out += name;
  out += ' ';
}

void chooseAction(TForm2& editor, std::string argument) {
  const auto& rows = editor.ComboBox1.items();
  const auto found = std::find(rows.begin(), rows.end(), argument);
  if (found != rows.end()) {
    editor.ComboBox1.setItemIndex(static_cast<int>(found - rows.begin()));
    return;
  }
  putAtCaptureRow(editor, std::move(argument));
}

// A file row of the sound or KeyMap list: a new last row, chosen, and shown
// as the list's tooltip.
void chooseNewRow(Control& list, const std::string& row) {
  list.addItem(row);
  list.setItemIndex(static_cast<int>(list.items().size()) - 1);
  list.setHint(row);
}

void tick(TForm2& editor, Modifier modifier) {
  switch (modifier) {
    case Modifier::Alt: editor.CheckBox2.setChecked(true); break;
    case Modifier::Ctrl: editor.CheckBox3.setChecked(true); break;
    case Modifier::Shift: editor.CheckBox5.setChecked(true); break;
    case Modifier::Ext: editor.CheckBox1.setChecked(true); break;
    case Modifier::None: break;
  }
}

void readSegment(TForm2& editor, const std::string& segment) {
  if (isActionSegment(segment)) chooseAction(editor, segmentArgument(segment));
  tick(editor, headModifier(segment));
  if (isPopupSegment(segment)) editor.ComboBox4.setItemIndex(1);
  if (isBeepSegment(segment)) editor.ComboBox2.setItemIndex(1);
  if (isSoundFileSegment(segment)) chooseNewRow(editor.ComboBox2, segmentArgument(segment));
  if (isKeyMapSwitchSegment(segment)) chooseNewRow(editor.ComboBox5, segmentArgument(segment));
  if (isLongSegment(segment)) editor.CheckBox6.setChecked(true);
}

}  // namespace

std::string buildDescription(const TForm2& editor) {
  std::string out;
  addTagged(out, "A", editor.ComboBox1);
  addFlag(out, "Alt", editor.CheckBox2);
  addFlag(out, "Strg", editor.CheckBox3);
  addFlag(out, "Shift", editor.CheckBox5);
  addFlag(out, "Ext", editor.CheckBox1);
  addTagged(out, "P", editor.ComboBox4);
  addTagged(out, "S", editor.ComboBox2);
  addTagged(out, "K", editor.ComboBox5);
  // Last, after every segment an older reader knows.
  if (editor.CheckBox6.checked()) out += kLongSegment;
  return out;
}

void loadDescriptionIntoEditor(TForm2& editor, std::string_view description) {
  for (const auto& segment : splitDescription(description))
    if (!segment.empty()) readSegment(editor, segment);
}

void putAtCaptureRow(TForm2& editor, std::string text) {
  Control& list = editor.ComboBox1;
  if (list.items().size() > kActionCaptureRow && list.items()[kActionCaptureRow] == kCaptureCommand)
    list.insertItem(kActionCaptureRow, std::move(text));
  else
    list.setItem(kActionCaptureRow, std::move(text));
  list.setItemIndex(static_cast<int>(kActionCaptureRow));
}

}  // namespace fw
