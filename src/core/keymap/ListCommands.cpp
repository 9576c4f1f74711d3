#include "keymap/ListCommands.h"

#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "keymap/EditorDescription.h"
#include "keymap/KeyMapTitle.h"
#include "keymap/TForm2.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"
#include "platform/Tray.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

const char* const kSelectFirst = "Zuerst ein Ereignis in der Liste wählen!"_cp1252;
const char* const kConnectFirst =
    "Um ein neues Ereignis hinzuzufügen,\rmüssen sie mit ihrem Handy verbunden sein."_cp1252;

}  // namespace

ListCommands::ListCommands(TForm1& form, TForm2& editor, StateFlags& state, Dialogs& dialogs,
                           SerialPort& serial, Tray& tray)
    : form_(form), editor_(editor), state_(state), dialogs_(dialogs), serial_(serial), tray_(tray) {
  wire();
}

void ListCommands::wire() {
  TForm1& f = form_;
  f.NeuesEreignis1.onClick = [this] { NeuesEreignis1Click(); };
  f.Button5.onClick = [this] { Button5Click(); };
  f.NeuesEreignis2.onClick = [this] { Button5Click(); };
  for (Control* edit : {&f.Button6, &f.Editieren1, &f.Editieren2}) edit->onClick = [this] { Button6Click(); };
  f.ListView1.onDblClick = [this] { Button6Click(); };
  for (Control* copy : {&f.Button11, &f.Kopieren1, &f.Kopieren2}) copy->onClick = [this] { Button11Click(); };
  for (Control* del : {&f.Button7, &f.Lschen1, &f.Lschen2}) del->onClick = [this] { Button7Click(); };
  f.ListView1.onMouseDown = [this](MouseButton button) { ListView1MouseDown(button); };
}

bool ListCommands::haveSelection() {
  if (form_.ListView1.itemIndex() >= 0) return true;
  dialogs_.message(kSelectFirst);
  return false;
}

void ListCommands::openEditor(const char* title) {
  editor_.setCaption(title);
  editor_.show();
}

void ListCommands::NeuesEreignis1Click() {
  if (!serial_.isOpen()) {
    dialogs_.message(kConnectFirst);
    return;
  }
  Button5Click();
}

// While the editor is open only a deactivation entry acts, so that phone
// keys pressed for the key field do not perform their actions.
void ListCommands::Button5Click() {
  state_.editExisting = 0;
  openEditor("Neues Ereignis");
  if (form_.keyMapActive()) form_.showKeyMapActive(false);
  form_.setEnabled(false);
}

void ListCommands::Button6Click() {
  if (!haveSelection()) return;
  state_.editExisting = 1;
  if (form_.keyMapActive()) {
    tray_.setIcon(TrayIcon::Yellow);
    form_.showKeyMapActive(false);
  }
  editor_.setCaption("Ereignis editieren");
  const KeyMapEntry& entry = form_.ListView1.at(static_cast<std::size_t>(form_.ListView1.itemIndex()));
  editor_.Edit1.setText(entry.key);
  loadDescriptionIntoEditor(editor_, entry.description());
  editor_.show();
  form_.setEnabled(false);
}

// The copy goes to the end; the selection stays on the original.
void ListCommands::Button11Click() {
  if (!haveSelection()) return;
  markKeyMapModified(form_, state_);
  const KeyMapEntry& selected = form_.ListView1.at(static_cast<std::size_t>(form_.ListView1.itemIndex()));
  KeyMapEntry copy;
  copy.key = selected.key;
  copy.setDescription(selected.description());
  form_.ListView1.append(std::move(copy));
}

void ListCommands::Button7Click() {
  if (!haveSelection()) return;
  markKeyMapModified(form_, state_);
  const int index = form_.ListView1.itemIndex();
  form_.ListView1.erase(static_cast<std::size_t>(index));
  form_.ListView1.select(index - 1);
}

void ListCommands::ListView1MouseDown(MouseButton button) {
  if (button != MouseButton::Right) return;
  const bool selected = form_.ListView1.itemIndex() >= 0;
  form_.NeuesEreignis2.setEnabled(form_.Button5.enabled());
  for (Control* item : {&form_.Editieren2, &form_.Kopieren2, &form_.Lschen2}) item->setEnabled(selected);
  if (form_.ListView1.showPopupMenu) form_.ListView1.showPopupMenu();
}

}  // namespace fw
