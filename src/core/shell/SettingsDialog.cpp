#include "shell/SettingsDialog.h"

#include <vector>

#include "base/ConfigFile.h"
#include "base/Ports.h"
#include "base/SettingsLines.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "platform/Autostart.h"
#include "platform/Dialogs.h"
#include "base/LogPane.h"
#include "shell/TForm3.h"
#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr const char* kAutostartArgument = "am";
const char* const kSoundRefused =
    "Sie haben keinen gültigen Zeitwert bei Sounds eingetragen!\r"
    "Ihr Wert wurde nicht übernommen."_cp1252;
const char* const kSplashRefused =
    "Sie haben keinen gültigen Zeitwert bei SplashScreen eingetragen!\r"
    "Ihr Wert wurde nicht übernommen."_cp1252;
const char* const kDefaultsRestored =
    "Standard wurde wiederhergestellt.\rZum Übernehmen Speichern drücken!"_cp1252;

// A flag line as a save writes it: the option's name and "true" or "false".
std::string flagLine(const char* option, bool on) { return std::string(option) + (on ? "true" : "false"); }

// The dialog's controls from a set of lines. Lines 0, 6, 7 and 8 read as
// on unless they say "false"; lines 2 and 3 only when they say "true".
void fill(TForm3& d, const std::vector<std::string>& lines) {
  auto at = [&lines](std::size_t n) { return n < lines.size() ? lines[n] : std::string(); };
  d.CheckBox1.setChecked(at(kLineAutostart) != "autostartfalse");
  d.CheckBox2.setChecked(at(kLineAutoconnect) == "autoconnecttrue");
  d.CheckBox3.setChecked(at(kLineAutoLastKm) == "autolastkmtrue");
  d.Edit1.setText(std::string(tailFrom(at(kLineStopSound), kStopSoundPrefix)));
  d.Edit2.setText(std::string(tailFrom(at(kLineStopSplash), kStopSplashPrefix)));
  d.CheckBox5.setChecked(at(kLineAutoTrenn) != "autotrennfalse");
  d.CheckBox6.setChecked(at(kLineNoSh) != "noshfalse");
  d.CheckBox4.setChecked(at(kLineNoDiscon) != "nodisconfalse");
}

}  // namespace

SettingsDialog::SettingsDialog(Windows windows, StateFlags& state, SettingsLines& settings,
                               Dialogs& dialogs, Autostart& autostart, LogPane& log,
                               const Environment& env)
    : main_(windows.main),
      dialog_(windows.dialog),
      state_(state),
      settings_(settings),
      dialogs_(dialogs),
      autostart_(autostart),
      log_(log),
      env_(env) {
  main_.ndern1.onClick = [this] { ndern1Click(); };
  dialog_.onShow = [this] { FormShow(); };
  dialog_.onCloseRequest = [this] { FormClose(); };
  dialog_.Button1.onClick = [this] { Button1Click(); };
  dialog_.Button2.onClick = [this] { Button2Click(); };
  dialog_.Button3.onClick = [this] { Button3Click(); };
  if (!env.autostartCaption.empty()) dialog_.Label2.setCaption(env.autostartCaption);
}

// No modal loop: the disabled main window keeps the user in the dialog.
void SettingsDialog::ndern1Click() {
  main_.setEnabled(false);
  dialog_.show();
}

// Whatever was changed and not saved is gone the next time.
void SettingsDialog::FormShow() { fill(dialog_, settings_.all()); }

void SettingsDialog::Button1Click() {
  if (!saveAutostart()) return;
  settings_.setLine(kLineAutoconnect, flagLine("autoconnect", dialog_.CheckBox2.checked()));
  settings_.setLine(kLineAutoLastKm, flagLine("autolastkm", dialog_.CheckBox3.checked()));
  // These three act at once; the two lines above only at the next start.
  state_.optNoDiscon = dialog_.CheckBox4.checked() ? 1 : 0;
  settings_.setLine(kLineNoDiscon, flagLine("nodiscon", state_.optNoDiscon == 1));
  state_.optAutoTrenn = dialog_.CheckBox5.checked() ? 1 : 0;
  settings_.setLine(kLineAutoTrenn, flagLine("autotrenn", state_.optAutoTrenn == 1));
  state_.optNoSh = dialog_.CheckBox6.checked() ? 1 : 0;
  settings_.setLine(kLineNoSh, flagLine("nosh", state_.optNoSh == 1));
  saveTime(dialog_.Edit1, kLineStopSound, "stopsound", kSoundRefused);
  saveTime(dialog_.Edit2, kLineStopSplash, "stopsplash", kSplashRefused);
  leave();
}

// Written or deleted on every save, changed or not, so that an entry
// removed by other means comes back. A failure stops the save: line 0 has
// changed already, nothing after it has, and the dialog stays open.
bool SettingsDialog::saveAutostart() {
  const bool on = dialog_.CheckBox1.checked();
  settings_.setLine(kLineAutostart, flagLine("autostart", on));
  std::string reason;
  const bool done = on ? autostart_.write({env_.exePath, kAutostartArgument}, reason)
                       : autostart_.remove(reason);
  if (done) return true;
  log_.appendLog("Autostart-Eintrag nicht gespeichert: " + reason);
  dialogs_.error(reason);
  return false;
}

// The field's text is stored exactly as typed, blanks and all, once it
// reads as a number; otherwise the line keeps its old value.
void SettingsDialog::saveTime(const Control& edit, std::size_t line, const char* prefix,
                              const char* refusal) {
  const std::string text = prefix + edit.text();
  if (timeValue(text, std::string_view(prefix).size())) {
    settings_.setLine(line, text);
    return;
  }
  dialogs_.message(refusal);
}

void SettingsDialog::Button2Click() { leave(); }

void SettingsDialog::FormClose() { Button2Click(); }

void SettingsDialog::leave() {
  dialog_.hide();
  main_.setEnabled(true);
  main_.show();
}

// The controls only: nothing is stored before the user saves.
void SettingsDialog::Button3Click() {
  fill(dialog_, defaultSettingsLines());
  dialogs_.message(kDefaultsRestored);
}

}  // namespace fw
