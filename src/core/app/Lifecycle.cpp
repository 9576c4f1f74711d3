#include "app/Lifecycle.h"

#include <optional>

#include "base/ConfigFile.h"
#include "base/SettingsLines.h"
#include "base/StateFlags.h"
#include "base/LogPane.h"
#include "base/TForm1.h"
#include "keymap/KeyMapFile.h"
#include "keymap/KeyMapFileIo.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/SerialPort.h"
#include "platform/TimerService.h"
#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr int kAutostartConnectWaitMs = 8000;
constexpr const char* kLastKeyMapFile = "lastkm.kmap";
constexpr const char* kBadLastKeyMapFile = "lastkm.kmap.bad";
const char* const kBadLastKeyMapKept = " Sie ist als lastkm.kmap.bad aufbewahrt; die KeyMap beginnt leer.";
const char* const kBadLastKeyMapLost =
    " Eine Kopie als lastkm.kmap.bad ließ sich nicht anlegen; die KeyMap beginnt leer."_cp1252;

const char* const kDisconnectFirst = "Bitte trennen sie zuerst die Verbindung!";
const char* const kExitQuestion =
    "Achtung!\r\rSie haben Veränderungen an der aktuellen KeyMap vorgenommen.\r"
    "Wenn sie beenden, können ungespeicherte Ereignisse verloren gehen!\r\r"
    "Wollen sie wirklich beenden?"_cp1252;
const char* const kQuitUnsaved = "Ohne Speichern beenden?\r\rWas nicht gespeichert werden konnte, geht verloren.";
const char* const kNotWrittenAtEnd = "Beim Beenden nicht gespeichert: ";

}  // namespace

Lifecycle::Lifecycle(TForm1& form, StateFlags& state, SettingsLines& settings, LogPane& log, const Ports& ports,
                     const Environment& env)
    : form_(form), state_(state), settings_(settings), log_(log), ports_(ports), env_(env) {}

void Lifecycle::FormCreate() {
  state_ = StateFlags{};
  if (!readSettings()) firstStart();
}

// The steps run in order; the first that fails abandons the rest, and what
// the earlier steps did stays in effect.
bool Lifecycle::readSettings() {
  std::string reason;
  const auto text = ports_.files.read(env_.pathOf(kConfigFileName), kConfigFileMostBytes, reason);
  if (!text) return false;
  settings_.replaceAll(splitConfigText(*text));

  const auto port = settings_.line(kLinePort);
  if (!port) return false;
  selectPort(*port);

  const auto noDiscon = settings_.line(kLineNoDiscon);
  if (!noDiscon) return false;
  if (*noDiscon == "nodiscontrue") state_.optNoDiscon = 1;

  const auto autoconnect = settings_.line(kLineAutoconnect);
  if (!autoconnect) return false;
  if (*autoconnect == "autoconnecttrue") {
    state_.autoconnectPending = 1;
    form_.Timer3.start();
  }

  const auto autoTrenn = settings_.line(kLineAutoTrenn);
  if (!autoTrenn) return false;
  if (*autoTrenn == "autotrenntrue") state_.optAutoTrenn = 1;

  const auto noSh = settings_.line(kLineNoSh);
  if (!noSh) return false;
  if (*noSh == "noshtrue") state_.optNoSh = 1;

  const auto autoLastKm = settings_.line(kLineAutoLastKm);
  if (!autoLastKm) return false;
  if (*autoLastKm == "autolastkmtrue") loadLastKeyMap();

  const auto stopSound = settings_.line(kLineStopSound);
  if (!stopSound || !timeValue(*stopSound, kStopSoundPrefix)) return false;
  const auto stopSplash = settings_.line(kLineStopSplash);
  if (!stopSplash || !timeValue(*stopSplash, kStopSplashPrefix)) return false;
  return true;
}

// A device path the system does not list (a pty, an rfcomm device) but that
// exists is listed too, so that a device chosen by path is chosen again. A
// port that is not there keeps the selection as it is, and the log says
// which one it was.
void Lifecycle::selectPort(const std::string& name) {
  const auto& ports = form_.ComComboBox1.items();
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (equalsIgnoreCase(ports[i], name)) {
      form_.ComComboBox1.setItemIndex(static_cast<int>(i));
      return;
    }
  }
  if (!env_.paths.isDeviceName(name) || !ports_.serial.deviceExists(name)) {
    if (!name.empty()) log_.appendLog("COM-Port aus den Einstellungen nicht vorhanden: " + name);
    return;
  }
  form_.ComComboBox1.addItem(name);
  form_.ComComboBox1.setItemIndex(static_cast<int>(form_.ComComboBox1.items().size()) - 1);
}

// A missing or unreadable lastkm.kmap (a folder, a device, a file past a
// KeyMap's cap among them) is passed over without a word. One
// that is no KeyMap is passed over too, with a log line: the exit writes
// the KeyMap over it, so its bytes are kept beside it for the user.
void Lifecycle::loadLastKeyMap() {
  const std::string path = env_.pathOf(kLastKeyMapFile);
  std::string reason;
  const auto bytes = ports_.files.read(path, kKeyMapFileMostBytes, reason);
  if (!bytes) return;
  KeyMapFileFault fault;
  if (!LoadListViewFromBytes(form_.ListView1, *bytes, fault)) {
    const bool kept = ports_.files.write(env_.pathOf(kBadLastKeyMapFile), *bytes, reason);
    log_.appendLog(notAKeyMapFile(path, fault, kept ? kBadLastKeyMapKept : kBadLastKeyMapLost));
    return;
  }
  form_.setCaption(form_.caption() + " - " + kLastKeyMapFile);
}

void Lifecycle::firstStart() {
  ports_.dialogs.message(kWelcomeMessage);
  settings_.replaceAll(defaultSettingsLines(env_.defaultPort));
  state_.optNoDiscon = 0;
}

void Lifecycle::FormShow() {
  if (env_.startedFromAutostart() && state_.firstShow == 1) {
    form_.Timer10.start();
    state_.firstShow = 0;
  }
}

void Lifecycle::Timer3Timer() {
  if (env_.startedFromAutostart() && state_.autoconnectPending == 1) {
    ports_.timers.blockingWait(kAutostartConnectWaitMs);
    state_.autoconnectPending = 0;
  }
  if (chosenPortShown())
    performClick(form_.Button1);
  else
    chosenPortMissing();
  form_.Timer3.stop();
}

// The selector shows another port when the chosen one is not there; an
// automatic connect would write to whatever is attached to that one.
bool Lifecycle::chosenPortShown() const {
  const auto chosen = settings_.line(kLinePort);
  return chosen && equalsIgnoreCase(form_.ComComboBox1.text(), *chosen);
}

void Lifecycle::chosenPortMissing() {
  const std::string chosen = settings_.line(kLinePort).value_or(std::string());
  log_.appendLog("Kein automatischer Connect: COM-Port \"" + chosen + "\" nicht vorhanden");
  ports_.dialogs.message("Der gewählte COM-Port \""_cp1252 + chosen +
                         "\" ist nicht vorhanden.\rEs wird nicht automatisch verbunden: bitte einen COM-Port "
                         "wählen und verbinden."_cp1252);
}

CloseOutcome Lifecycle::FormClose() {
  if (ports_.serial.isOpen()) {
    if (state_.optAutoTrenn == 1) {
      state_.closeAfterDisconnect = 1;
      performClick(form_.Button1);
    } else {
      ports_.dialogs.message(kDisconnectFirst);
    }
    return CloseOutcome::StayOpen;
  }
  if (state_.keyMapModified == 1 && !ports_.dialogs.confirm(kExitQuestion))
    return CloseOutcome::StayOpen;
  return writeFilesAtExit() ? CloseOutcome::Close : whenNotWritten();
}

// After the error box: without the question the program could not be ended
// at all while its folder cannot be written. The scenario runner keeps the
// exit without it.
CloseOutcome Lifecycle::whenNotWritten() {
  if (!env_.offerQuitWithoutSaving || !ports_.dialogs.confirm(kQuitUnsaved)) return CloseOutcome::StayOpen;
  log_.appendLog("Ohne Speichern beendet.");
  return CloseOutcome::CloseUnsaved;
}

void Lifecycle::folderUnwritable(const std::string& reason) {
  log_.appendLog("Programmordner nicht beschreibbar: " + env_.folder + ": " + reason);
  ports_.dialogs.message("In den Programmordner kann nicht geschrieben werden:\r" + env_.folder + "\r(" + reason +
                         ")\r\rEinstellungen, KeyMap und LogFile werden dort nicht gespeichert.");
}

// Each of the program's two files written, or what stopped it, in the
// words of the box that tells it.
std::optional<std::string> Lifecycle::writeConfigFile() {
  const std::string configPath = env_.pathOf(kConfigFileName);
  std::string reason;
  if (ports_.files.write(configPath, joinConfigText(settings_.all()), reason)) return std::nullopt;
  return cannotCreateFile(configPath, reason);
}

std::optional<std::string> Lifecycle::writeLastKeyMap() {
  std::string error;
  if (SaveListViewToFile(form_.ListView1, env_.pathOf(kLastKeyMapFile), ports_.files, error)) return std::nullopt;
  return error;
}

void Lifecycle::writeFilesWhereTheyCan() {
  if (const auto failed = writeConfigFile()) log_.appendLog(kNotWrittenAtEnd + *failed);
  if (const auto failed = writeLastKeyMap()) log_.appendLog(kNotWrittenAtEnd + *failed);
}

// config.ini first; when it cannot be written, lastkm.kmap is not either.
bool Lifecycle::writeFilesAtExit() {
  for (const auto& write : {&Lifecycle::writeConfigFile, &Lifecycle::writeLastKeyMap}) {
    if (const auto failed = (this->*write)()) {
      ports_.dialogs.error(*failed);
      return false;
    }
  }
  return true;
}

}  // namespace fw
