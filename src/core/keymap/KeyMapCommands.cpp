#include "keymap/KeyMapCommands.h"

#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "keymap/FileNamePieces.h"
#include "keymap/KeyMapFileIo.h"
#include "keymap/KeyMapTitle.h"
#include "platform/Dialogs.h"
#include "base/LogPane.h"
#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr const char* kFilter = "KeyMaps|*.kmap";
constexpr const char* kExtension = ".kmap";

const char* const kDiscardQuestion =
    "Achtung!\r\rSie haben Veränderungen an der aktuellen KeyMap vorgenommen.\r"
    "Wenn sie fortfahren, können ungespeicherte Ereignisse verloren gehen!\r\r"
    "Wollen sie fortfahren?"_cp1252;
const char* const kNotSaved = "Die KeyMap wurde nicht gespeichert!";
const char* const kAddLoadBecameLoad = "von hinzuladen zu laden gewechselt..";

constexpr std::size_t kMaxEntries = 0xFFFF;

std::string tooManyToAdd(std::size_t total) {
  return "Mit der Datei hätte die KeyMap "_cp1252 + toDecimal(static_cast<std::int64_t>(total)) +
         " Ereignisse; eine KeyMap-Datei fasst höchstens 65535. Es wurde nichts hinzugeladen."_cp1252;
}

}  // namespace

KeyMapCommands::KeyMapCommands(TForm1& form, StateFlags& state, Dialogs& dialogs, Files& files,
                               LogPane& log, const PathRules& paths)
    : form_(form), state_(state), dialogs_(dialogs), files_(files), log_(log), paths_(paths) {
  form_.setCaptionSplit(&keyMapTitlePieces);
  wire();
}

void KeyMapCommands::wire() {
  form_.Button4.onClick = [this] { Button4Click(); };
  form_.Neueleere1.onClick = [this] { Button4Click(); };
  form_.Button3.onClick = [this] { Button3Click(); };
  form_.Speichern1.onClick = [this] { Button3Click(); };
  form_.Button2.onClick = [this] { Button2Click(); };
  form_.Laden1.onClick = [this] { Button2Click(); };
  form_.Button10.onClick = [this] { Button10Click(); };
  form_.Hinzuladen1.onClick = [this] { Button10Click(); };
}

bool KeyMapCommands::mayDiscardChanges() {
  return state_.keyMapModified == 0 || dialogs_.confirm(kDiscardQuestion);
}

// A file failure ends the command with the error box and a log line; what
// the command had not yet changed stays as it was.
void KeyMapCommands::report(const std::string& error) {
  log_.appendLog(error);
  dialogs_.error(error);
}

void KeyMapCommands::Button4Click() {
  if (state_.keyMapModified == 0) {
    form_.ListView1.clear();
    return;
  }
  if (!dialogs_.confirm(kDiscardQuestion)) return;
  form_.ListView1.clear();
  clearKeyMapModified(form_, state_);
}

// The KeyMap counts as saved only once the file is written, so a failed
// Save keeps the mark of unsaved changes.
void KeyMapCommands::Button3Click() {
  const auto name = dialogs_.saveFile(kFilter);
  if (!name) {
    dialogs_.message(kNotSaved);
    return;
  }
  const std::string path = endsWith(*name, kExtension) ? *name : *name + kExtension;
  std::string error;
  if (!SaveListViewToFile(form_.ListView1, path, files_, error)) {
    report(error);
    return;
  }
  state_.keyMapModified = 0;
  form_.setCaption(keyMapTitle(paths_.fileNamePart(*name)));
  dialogs_.showFolderOf(path);
}

void KeyMapCommands::Button2Click() {
  if (!mayDiscardChanges()) return;
  const auto name = dialogs_.openFile(kFilter);
  if (!name) return;
  std::string error;
  if (!LoadListViewToFile(form_.ListView1, *name, files_, error)) {
    report(error);
    return;
  }
  form_.setCaption(keyMapTitle(paths_.fileNamePart(*name)));
  state_.keyMapModified = 0;
  dialogs_.showFolderOf(*name);
}

// The file is read into the scratch list first, so a file that cannot be
// read leaves the KeyMap untouched.
void KeyMapCommands::Button10Click() {
  if (form_.ListView1.count() == 0) {
    Button2Click();
    log_.appendLog(kAddLoadBecameLoad);
    return;
  }
  const auto name = dialogs_.openFile(kFilter);
  if (!name) return;
  std::string error;
  if (!LoadListViewToFile(form_.ListView2, *name, files_, error)) {
    report(error);
    return;
  }
  // More entries than a file can hold could be neither saved nor written
  // at exit.
  const std::size_t total = form_.ListView1.count() + form_.ListView2.count();
  if (total > kMaxEntries) {
    log_.appendLog(tooManyToAdd(total));
    dialogs_.message(tooManyToAdd(total));
    return;
  }
  for (const KeyMapEntry& entry : form_.ListView2.rows()) form_.ListView1.append(entry);
  markKeyMapModified(form_, state_);
}

}  // namespace fw
