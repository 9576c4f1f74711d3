#include "keymap/EventEditor.h"

#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "keymap/EditorDescription.h"
#include "keymap/EditorRows.h"
#include "keymap/KeyMapTitle.h"
#include "keymap/TForm2.h"
#include "keys/VirtualKeyCodes.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"
#include "platform/Tray.h"
#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr const char* kWhite = "clWhite";
constexpr const char* kBlack = "clBlack";
constexpr const char* kHighlight = "clMenuHighlight";

constexpr const char* kSoundFilter =
    "Audio|*.mp3;*.wav;*.wma|Mp3|*.mp3|Wav|*.wav|Wma|*.wma|Любой(может не поддерживаться)|*.*";
constexpr const char* kKeyMapFilter = "KeyMaps|*.kmap";

const char* const kNoKeyYet =
    "Um Aktionen festzulegen, müssen sie zuerst eine Taste festlegen.\r\r"
    "Dazu auf Taste aufnehmen klicken und dann eine Taste an ihrem Handy drücken."_cp1252;
const char* const kShortSoundsOnly =
    "Bitte wählen sie nur einen kurzen Hinweiston.\r"
    "Um Musik abzuspielen nutzen sie bitte andere Programme z.b. Winamp.\r\r"
    "Sollte dein Sound zu lang sein wird er automatisch gestoppt."_cp1252;

// "Taste: 65 - A" for letters and digits, which name themselves; "Taste: 112 "
// for every other key.
std::string capturedKeyText(int vk) {
  std::string text = "Taste: " + toDecimal(vk);
  const bool named = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
  if (named) return text + " - " + static_cast<char>(vk);
  return text + " ";
}

bool isModifier(int code) { return code == vk::VK_SHIFT || code == vk::VK_CONTROL || code == vk::VK_MENU; }

void toggle(Control& box) { box.setChecked(!box.checked()); }

}  // namespace

EventEditor::EventEditor(TForm2& editor, TForm1& main, StateFlags& state, Dialogs& dialogs,
                         SerialPort& serial, Tray& tray)
    : editor_(editor), main_(main), state_(state), dialogs_(dialogs), serial_(serial), tray_(tray) {
  wire();
}

void EventEditor::wire() {
  TForm2& e = editor_;
  e.Button3.onClick = [this] { Button3Click(); };
  e.ComboBox1.onChange = [this] { ComboBox1Change(); };
  e.ComboBox2.onChange = [this] { ComboBox2Change(); };
  e.ComboBox5.onChange = [this] { ComboBox5Change(); };
  e.onKeyDown = [this](int vk, KeyModifiers modifiers) { FormKeyDown(vk, modifiers); };
  e.Label3.onClick = [this] { Label3Click(); };
  e.Label4.onClick = [this] { Label4Click(); };
  e.Label5.onClick = [this] { Label5Click(); };
  e.Label6.onClick = [this] { Label6Click(); };
  e.Label12.onClick = [this] { Label12Click(); };
  e.Image2.onHover = [&e] { e.Panel1.setVisible(true); };
  e.Image1.onHover = [&e] { e.Panel1.setVisible(false); };
  e.Memo1.onClick = [&e] { e.Panel1.setVisible(false); };
  e.Button1.onClick = [this] { Button1Click(); };
  e.Button2.onClick = [this] { Button2Click(); };
  e.onCloseRequest = [this] { Button2Click(); };
}

void EventEditor::Button3Click() {
  const bool waiting = state_.phoneKeyCapture == 1;
  state_.phoneKeyCapture = waiting ? 0 : 1;
  editor_.Button3.setCaption(waiting ? "Taste aufnehmen" : "Erwarte Taste...");
  editor_.Edit1.setColor(waiting ? kWhite : kHighlight);
  editor_.Edit1.setFontColor(waiting ? kBlack : kWhite);
}

void EventEditor::ComboBox1Change() {
  Control& list = editor_.ComboBox1;
  if (list.text().empty() || isActionHeader(list.text())) list.setItemIndex(0);
  list.setHint(list.text());
  if (startsWith(list.text(), kProgramPrefix)) chooseProgram();
  if (list.text() == kCaptureCommand) startPcKeyCapture();
}

// Every program row takes the chosen path, so the list keeps one program.
void EventEditor::chooseProgram() {
  const auto path = dialogs_.openFile("");
  if (!path) return;
  Control& list = editor_.ComboBox1;
  int last = list.itemIndex();
  for (std::size_t i = 0; i < list.items().size(); ++i) {
    if (!startsWith(list.items()[i], kProgramPrefix)) continue;
    list.setItem(i, kProgramStart + *path);
    last = static_cast<int>(i);
  }
  list.setItemIndex(last);
  list.setHint(list.text());
}

void EventEditor::startPcKeyCapture() {
  editor_.ComboBox1.setEnabled(false);
  editor_.ComboBox1.setColor(kHighlight);
  state_.pcKeyCapture = 1;
}

void EventEditor::endPcKeyCapture() {
  state_.pcKeyCapture = 0;
  editor_.ComboBox1.setColor(kWhite);
  editor_.ComboBox1.setEnabled(true);
}

void EventEditor::FormKeyDown(int vk, KeyModifiers modifiers) {
  if (state_.pcKeyCapture != 1) return;
  if (!modifiers.mouse) setModifierBoxes(modifiers);
  // A modifier pressed first shows in the boxes; the key after it is the one.
  if (isModifier(vk)) return;
  putAtCaptureRow(editor_, capturedKeyText(vk));
  endPcKeyCapture();
}

void EventEditor::setModifierBoxes(KeyModifiers modifiers) {
  editor_.CheckBox5.setChecked(modifiers.shift);
  editor_.CheckBox3.setChecked(modifiers.ctrl);
  editor_.CheckBox2.setChecked(modifiers.alt);
}

void EventEditor::ComboBox2Change() {
  if (editor_.ComboBox2.itemIndex() == kSoundFileRow && state_.optNoSh != 1)
    dialogs_.message(kShortSoundsOnly);
  chooseFileRow(editor_.ComboBox2, kSoundFileRow, kSoundFilter);
}

void EventEditor::ComboBox5Change() { chooseFileRow(editor_.ComboBox5, kKeyMapFileRow, kKeyMapFilter); }

// The command row asks for a file, which becomes a new chosen row; a
// cancelled dialog leaves the list on row 0.
void EventEditor::chooseFileRow(Control& list, int commandRow, const char* filter) {
  list.setHint(list.text());
  if (list.itemIndex() != commandRow) return;
  const auto path = dialogs_.openFile(filter);
  if (!path) {
    list.setItemIndex(0);
    return;
  }
  list.addItem(*path);
  list.setItemIndex(static_cast<int>(list.items().size()) - 1);
  list.setHint(*path);
}

void EventEditor::Label3Click() { toggle(editor_.CheckBox3); }
void EventEditor::Label4Click() { toggle(editor_.CheckBox2); }
void EventEditor::Label5Click() { toggle(editor_.CheckBox5); }
void EventEditor::Label6Click() { toggle(editor_.CheckBox1); }
void EventEditor::Label12Click() { toggle(editor_.CheckBox6); }

void EventEditor::Button1Click() {
  if (editor_.Edit1.text().empty()) {
    dialogs_.message(kNoKeyYet);
    return;
  }
  markKeyMapModified(main_, state_);
  storeEntry();
  closeEditor();
}

// An edit replaces the selected entry. A received key or a KeyMap switch
// may have taken the selection away while the editor was open; the edited
// entry is then appended rather than lost.
void EventEditor::storeEntry() {
  std::string key = editor_.Edit1.text();
  std::string description = buildDescription(editor_);
  KeyMapList& list = main_.ListView1;
  if (state_.editExisting == 1 && list.itemIndex() >= 0) {
    list.replace(static_cast<std::size_t>(list.itemIndex()), std::move(key), std::move(description));
    return;
  }
  KeyMapEntry entry;
  entry.key = std::move(key);
  entry.setDescription(std::move(description));
  list.append(std::move(entry));
}

void EventEditor::Button2Click() { closeEditor(); }

void EventEditor::closeEditor() {
  reactivate();
  reset();
  editor_.hide();
  main_.setEnabled(true);
  main_.show();
}

// Opening the editor made the KeyMap inactive; with the phone connected it
// comes back.
void EventEditor::reactivate() {
  if (main_.keyMapActive() || !serial_.isOpen()) return;
  main_.showKeyMapActive(true);
  tray_.setIcon(TrayIcon::Green);
}

void EventEditor::reset() {
  TForm2& e = editor_;
  e.ComboBox2.setHint({});
  e.ComboBox5.setHint({});
  e.ComboBox2.setItems(soundRows());
  e.ComboBox5.setItems(keyMapRows());
  e.Edit1.setText({});
  for (Control* list : {&e.ComboBox1, &e.ComboBox2, &e.ComboBox5, &e.ComboBox4}) list->setItemIndex(0);
  for (Control* box : {&e.CheckBox1, &e.CheckBox2, &e.CheckBox3, &e.CheckBox5, &e.CheckBox6}) box->setChecked(false);
  if (state_.pcKeyCapture == 1) endPcKeyCapture();
  state_.phoneKeyCapture = 0;
  e.Button3.setCaption("Taste aufnehmen");
  e.Edit1.setColor(kWhite);
  e.Edit1.setFontColor(kBlack);
}

}  // namespace fw
