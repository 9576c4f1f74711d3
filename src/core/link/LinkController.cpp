#include "link/LinkController.h"

#include <algorithm>
#include <map>

#include "base/ConfigFile.h"
#include "base/SettingsLines.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "link/EnableCommands.h"
#include "platform/Dialogs.h"
#include "platform/OpenRefusal.h"
#include "platform/SerialPort.h"
#include "platform/Tray.h"
#include "base/LogPane.h"
#include "text/Bytes.h"
#include "text/OutsideText.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr const char* kDisable = "AT+CMER=0,0,0,0,0\r";

const char* const kCannotOpen =
    "Der gewählte COM-Port konnte nicht geöffnet werden!\r"
    "Eventuell ist er grad von einem anderen Programm belegt."_cp1252;
const char* const kTimeout = "Timeout beim Connecten. Bitte checken sie die Verbindung.";
const char* const kOnlyWhenLinked = "Aktivierbar nur wenn COM-Port verbunden.";

// The system's reason for a port that would not open: the line of its own
// after the fixed error line, which tells only that it failed. The reason
// may be the system's UTF-8, which the code page cannot always spell.
std::string cannotOpenPort(const std::string& name, const OpenRefusal& refusal) {
  return joinedText({"COM-Port \"", name, "\" nicht geöffnet: "_cp1252, refusal.text});
}

// A refusal the user can mend gets a line of its own after the fixed text,
// which speaks only of a port another program holds.
std::string cannotOpenBox(const OpenRefusal& refusal) {
  switch (refusal.kind) {
    case OpenRefusalKind::NoPermission:
      return kCannotOpen + ("\rKeine Berechtigung: nur Mitglieder der Gruppe " + refusal.group +
                            " dürfen ihn öffnen. Abhilfe: sudo adduser $USER "_cp1252 + refusal.group +
                            ", danach neu anmelden.");
    case OpenRefusalKind::NoDevice:
      return std::string(kCannotOpen) +
             "\rGerät nicht vorhanden: bitte das Telefon verbinden oder einen anderen COM-Port wählen."_cp1252;
    case OpenRefusalKind::Other:
      break;
  }
  return kCannotOpen;
}

}  // namespace

LinkController::LinkController(TForm1& form, StateFlags& state, SettingsLines& settings,
                               LogPane& log, const Ports& ports, const Environment& env)
    : form_(form), state_(state), settings_(settings), log_(log), ports_(ports), paths_(env.paths),
      retry_(form, ports.timers), cmerMemory_(ports.files, ports.dialogs, log, env.pathOf(kCmerFileName)) {
  retry_.onTry = [this] { retryLink(); };
  form_.Button1.onClick = [this] { Button1Click(); };
  form_.VerbindenTrennen1.onClick = [this] { VerbindenTrennen1Click(); };
  form_.Timer5.onTimer = [this] { Timer5Timer(); };
  form_.Timer1.onTimer = [this] { Timer1Timer(); };
  form_.Timer2.onTimer = [this] { Timer2Timer(); };
  form_.Timer4.onTimer = [this] { Timer4Timer(); };
  form_.ComComboBox1.onChange = [this] { ComComboBox1Change(); };
  // The selector takes a typed device path too (a pty, an rfcomm device
  // bound after the start), and reads the system's ports each time it opens.
  form_.ComComboBox1.setEditable(true);
  form_.ComComboBox1.onTextEntered = [this](const std::string& path) { choosePortPath(path); };
  form_.ComComboBox1.onDropDown = [this] { ComComboBox1DropDown(); };
  // A phone paired or removed while the program runs: the list follows.
  ports_.serial.onPortsChanged = [this] { ComComboBox1DropDown(); };
  form_.Label3.onClick = [this] { Label3Click(); };
  form_.Image7.onClick = [this] { Image7Click(); };
}

// Nothing is tested here: a request during a handshake or a disconnect
// goes the same way, and the tick decides by the port's state.
void LinkController::Button1Click() {
  retry_.stop();  // the user's own request ends the tries after a lost link
  form_.Panel3.setVisible(true);
  form_.Timer5.start();
  ports_.tray.setIcon(TrayIcon::Yellow);
}

void LinkController::VerbindenTrennen1Click() { performClick(form_.Button1); }

void LinkController::Timer5Timer() {
  form_.Timer5.stop();
  if (ports_.serial.isOpen()) {
    form_.Button1.setEnabled(false);
    log_.appendLog("Disconnect gestartet...");
    disconnecte();
  } else {
    form_.Button1.setEnabled(false);
    form_.ComComboBox1.setEnabled(false);
    log_.appendLog("Connect gestartet...");
    connecte();
  }
}

// A port whose open waits for a radio link answers later; the window goes
// on meanwhile, and the handshake's time-out counts from the open.
void LinkController::connecte() {
  log_.appendLog("Verbinde zum Comport und timouttimerstart...");
  form_.Timer1.start();
  const std::string name = form_.ComComboBox1.text();
  openPort(name, [this, name](bool opened, const std::string& reason) {
    if (opened) {
      startHandshake(name);
      return;
    }
    form_.Timer1.stop();
    form_.Button1.setEnabled(true);
    form_.Panel3.setVisible(false);
    form_.ComComboBox1.setEnabled(true);
    ports_.tray.setIcon(TrayIcon::Blue);
    const OpenRefusal refusal = readOpenRefusal(reason);
    log_.appendLog("comport- connect- error");
    log_.appendLog(cannotOpenPort(name, refusal));
    ports_.dialogs.message(cannotOpenBox(refusal));
  });
}

// One open at a time: a new one abandons the one under way. While an open
// waits, the handshake's time-out does not count; it counts from the open.
void LinkController::openPort(const std::string& name, std::function<void(bool, const std::string&)> done) {
  if (opening_) ports_.serial.close();
  opening_ = true;
  waitedForOpen_ = false;
  ports_.serial.openAsync(name, [this, done = std::move(done)](bool opened, const std::string& reason) {
    opening_ = false;
    if (waitedForOpen_ && opened) form_.Timer1.start();
    done(opened, reason);
  });
  if (!opening_) return;
  waitedForOpen_ = true;
  form_.Timer1.stop();
}

LinkController::~LinkController() {
  if (opening_) ports_.serial.close();
}

void LinkController::startHandshake(const std::string& port) {
  openedPort_ = port;
  ports_.tray.setIcon(TrayIcon::Green);
  log_.appendLog("Comport verbunden.");
  probe_ = {};
  rememberedRefused_ = false;
  const auto remembered = cmerMemory_.commandFor(port);
  rememberedSent_ = remembered.has_value();
  if (!remembered && toBeAsked(port)) {
    askCmerLists();
    return;
  }
  log_.appendLog("Sende Keyfreigabe1...");
  if (remembered) log_.appendLog("Keyfreigabe für "_cp1252 + port + " gemerkt: " + *remembered);
  ports_.serial.write(remembered ? *remembered + "\r" : std::string(kEnableFirst));
  state_.awaitKf1 = 1;
  log_.appendLog("Warte auf Antwort: KF1...");
}

// A try after a lost link: the connect without its boxes. A device that
// will not open yet is tried again later; one that opens goes through the
// handshake like any connect, with its time-out and its messages.
void LinkController::retryLink() {
  const std::string& port = retry_.port();
  log_.appendLog("Verbindungsversuch " + toDecimal(retry_.attempt()) + " mit " + port + "...");
  openPort(port, [this, port](bool opened, const std::string& reason) {
    if (!opened) {
      log_.appendLog(cannotOpenPort(port, readOpenRefusal(reason)));
      retry_.again();
      retryLater();
      return;
    }
    form_.Button1.setEnabled(false);
    form_.ComComboBox1.setEnabled(false);
    form_.Panel3.setVisible(true);
    form_.Timer1.start();
    startHandshake(port);
  });
}

void LinkController::retryLater() {
  log_.appendLog("Neuer Verbindungsversuch in " + toDecimal(retry_.delayMs() / 1000) + " s...");
}

void LinkController::showLinked() {
  form_.Label2.setCaption({});
  ports_.tray.setIcon(TrayIcon::Green);
  form_.Memo2.setColor(kClActiveCaption);
  form_.Button1.setCaption("Trennen von");
  form_.Button5.setEnabled(true);
  form_.Button1.setEnabled(true);
}

// The port stays open after a failed handshake: the window looks linked,
// the KeyMap is not activated.
void LinkController::showNotLinkedButOpen() {
  form_.Button1.setCaption("Trennen von");
  form_.Button5.setEnabled(true);
  form_.Memo2.setColor(kClActiveCaption);
}

void LinkController::resetCounters() {
  state_.badStatusCount1 = 0;
  state_.badStatusCount2 = 0;
}

void LinkController::Timer1Timer() {
  if (awaitsCmerAnswer()) {
    cmerTimedOut();
    return;
  }
  if (state_.awaitKf1 != 1 && state_.awaitV2 != 1) {
    log_.appendLog("timer schlug zu, obwohl  nix aktiv.. eeeh proggifehler!!");
    form_.Timer1.stop();
    form_.Panel3.setVisible(false);
    return;
  }
  // Asked next time: a phone silent to the first command, or one that took
  // neither. Bad replies to the first command are line noise, whose count
  // the next connect goes on with; a time-out after a disconnect, or during
  // one, tells nothing of the phone.
  const bool silentOrNoFallback = state_.awaitV2 == 1 || state_.badStatusCount1 == 0;
  const bool ask = silentOrNoFallback && ports_.serial.isOpen() && state_.awaitOff != 1;
  timedOut();
  if (ask) askAtNextConnect();
}

void LinkController::timedOut() {
  log_.appendLog("timout.. com wird evtl. geschlossen");
  if (!ports_.serial.isOpen()) {
    log_.appendLog("oh ähm.. comport is schon zu."_cp1252);
  } else if (state_.optNoDiscon == 1) {
    log_.appendLog("comport NICHT geschlossen wegen einstellungen.");
    showNotLinkedButOpen();
  } else {
    closePort();
    ports_.tray.setIcon(TrayIcon::Blue);
    makeInactive();
    form_.ComComboBox1.setEnabled(true);
    log_.appendLog("comport geschlossen..");
  }
  state_.awaitKf1 = 0;
  state_.awaitV2 = 0;
  state_.replyKf1.clear();
  state_.replyV2.clear();
  form_.Button1.setEnabled(true);
  form_.Timer1.stop();
  form_.Panel3.setVisible(false);
  ports_.dialogs.message(kTimeout);
}

void LinkController::disconnecte() {
  log_.appendLog("sende keysender00000...");
  state_.awaitOff = 1;
  form_.Timer2.start();
  ports_.serial.write(kDisable);
  log_.appendLog("gesendet... warte auf antwort..");
}

void LinkController::dw1p() {
  const std::string reply = state_.replyOff;
  for (std::size_t at = reply.find("OK"); at != std::string::npos; at = reply.find("OK", at + 1)) {
    state_.awaitOff = 0;
    form_.Timer2.stop();
    log_.appendLog("trenne comport per timer...");
    form_.Timer4.start();
  }
  state_.replyOff.clear();
}

void LinkController::Timer2Timer() {
  form_.Timer2.stop();
  state_.awaitOff = 0;
  state_.replyOff.clear();
  log_.appendLog("timout..trenne comport...");
  form_.Timer4.start();
}

void LinkController::showClosedAfterDisconnect() {
  ports_.tray.setIcon(TrayIcon::Blue);
  form_.Memo2.setColor(kClGradientInactiveCaption);
  form_.Button1.setCaption("Verbinden mit");
  form_.ComComboBox1.setEnabled(true);
  form_.Button5.setEnabled(false);
  form_.Button1.setEnabled(true);
}

void LinkController::Timer4Timer() {
  makeInactive();
  closePort();
  showClosedAfterDisconnect();
  log_.appendLog("comport getrennt");
  form_.Timer4.stop();
  form_.Panel3.setVisible(false);
  if (state_.closeAfterDisconnect == 1 && onCloseRequested) onCloseRequested();
}

void LinkController::portLost(const std::string& reason) {
  log_.appendLog("Verbindung verloren: " + reason);
  for (Timer* t : {&form_.Timer1, &form_.Timer2, &form_.Timer4, &form_.Timer5}) t->stop();
  state_.awaitKf1 = 0;
  state_.awaitV2 = 0;
  state_.awaitOff = 0;
  state_.replyKf1.clear();
  state_.replyV2.clear();
  state_.replyOff.clear();
  probe_ = {};
  makeInactive();
  closePort();
  showClosedAfterDisconnect();
  log_.appendLog("comport getrennt");
  form_.Panel3.setVisible(false);
  // A lost link ends a disconnect as well: a close waiting for it goes on.
  if (state_.closeAfterDisconnect == 1) {
    if (onCloseRequested) onCloseRequested();
    return;
  }
  retry_.begin(openedPort_);
  retryLater();
}

void LinkController::closeForEnd() {
  for (Timer* t : {&form_.Timer1, &form_.Timer2, &form_.Timer4, &form_.Timer5}) t->stop();
  state_.awaitKf1 = 0;
  state_.awaitV2 = 0;
  state_.awaitOff = 0;
  probe_ = {};
  retry_.stop();
  if (opening_) {
    opening_ = false;
    ports_.serial.close();
  }
  if (!ports_.serial.isOpen()) return;
  makeInactive();
  closePort();
  log_.appendLog("comport geschlossen..");
}

// What is chosen stays chosen and listed; a device chosen by path stays
// listed while it exists.
void LinkController::ComComboBox1DropDown() {
  const std::string chosen = form_.ComComboBox1.text();
  std::vector<std::string> ports = ports_.serial.availablePorts();
  const auto listed = [&ports](const std::string& name) {
    return std::find(ports.begin(), ports.end(), name) != ports.end();
  };
  for (const std::string& earlier : form_.ComComboBox1.items())
    if (!listed(earlier) && (earlier == chosen || (paths_.isDeviceName(earlier) && ports_.serial.deviceExists(earlier))))
      ports.push_back(earlier);
  const auto at = std::find(ports.begin(), ports.end(), chosen);
  const int index = chosen.empty() || at == ports.end() ? -1 : static_cast<int>(at - ports.begin());
  showPorts(form_.ComComboBox1, ports_.serial, std::move(ports));
  form_.ComComboBox1.setItemIndex(index);
}

void showPorts(Control& selector, SerialPort& serial, std::vector<std::string> ports) {
  std::map<std::string, std::string> labels;
  for (const std::string& port : ports)
    if (std::string shown = serial.displayName(port); shown != port) labels.emplace(port, std::move(shown));
  selector.setItems(std::move(ports));
  selector.setItemLabels(std::move(labels));
}

void LinkController::ComComboBox1Change() {
  settings_.setLine(kLinePort, form_.ComComboBox1.text());
}

void LinkController::choosePortPath(const std::string& path) {
  if (path.empty()) return;
  const auto& ports = form_.ComComboBox1.items();
  int index = -1;
  for (std::size_t i = 0; i < ports.size(); ++i)
    if (ports[i] == path) index = static_cast<int>(i);
  if (index < 0) {
    form_.ComComboBox1.addItem(path);
    index = static_cast<int>(form_.ComComboBox1.items().size()) - 1;
  }
  form_.ComComboBox1.setItemIndex(index);
  ComComboBox1Change();
}

void LinkController::activationSwitch() {
  if (!ports_.serial.isOpen()) {
    ports_.dialogs.message(kOnlyWhenLinked);
    return;
  }
  if (form_.keyMapActive()) {
    form_.Image7.setPicture(form_.Image5.picture());
    ports_.tray.setIcon(TrayIcon::Yellow);
    form_.Label3.setCaption("Inaktiv");
  } else {
    form_.Image7.setPicture(form_.Image3.picture());
    ports_.tray.setIcon(TrayIcon::Green);
    form_.Label3.setCaption(" Aktiv");
  }
}

void LinkController::makeInactive() {
  if (form_.keyMapActive()) form_.showKeyMapActive(false);
}

void LinkController::closePort() {
  ports_.serial.close();
  if (onPortClosed) onPortClosed();
}

}  // namespace fw
