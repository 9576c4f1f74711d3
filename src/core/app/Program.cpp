#include "app/Program.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"

namespace fw {

Program::Program(const Ports& ports, Environment env)
    : ports_(ports),
      env_(std::move(env)),
      form1_(ports.timers),
      form5_(ports.timers),
      settings_(form1_.ListBox4),
      log_(form1_, state_, ports.files, ports.dialogs, env_),
      lifecycle_(form1_, state_, settings_, log_, ports_, env_),
      trayWindow_(form1_, ports.tray, log_),
      link_(form1_, state_, settings_, log_, ports_, env_),
      parser_(state_, log_, link_, form2_),
      keyMapCommands_(form1_, state_, ports.dialogs, ports.files, log_, env_.paths),
      eventEditor_(form2_, form1_, state_, ports.dialogs, ports.serial, ports.tray),
      listCommands_(form1_, form2_, state_, ports.dialogs, ports.serial, ports.tray),
      actions_({form1_, form4_, form5_, form6_}, state_, settings_, log_, ports_, env_.pathOf(kOwnSettingsFileName)),
      settingsDialog_({form1_, form3_}, state_, settings_, ports.dialogs, ports.shell.autostart, log_, env_),
      wideView_(form1_, state_),
      aboutPanel_(form1_, ports.dialogs, ports.actions.shell, ports.files, log_, env_),
      updateCheck_(form1_, ports.dialogs, ports.shell.http, log_, env_),
      systemEnd_(form1_, state_, link_, lifecycle_, log_, ports_) {
  wire();
}

// The ports outlive the program: they must not call back into it.
Program::~Program() {
  ports_.serial.onReceived = nullptr;
  ports_.serial.onLost = nullptr;
  ports_.serial.onDataLost = nullptr;
  ports_.serial.onLossPending = nullptr;
}

void Program::wire() {
  TForm1& f = form1_;
  f.onShow = [this] { lifecycle_.FormShow(); };
  f.Timer3.onTimer = [this] { lifecycle_.Timer3Timer(); };
  // The close box of the main window is one more close request.
  f.onCloseRequest = [this] { requestClose(); };
  f.Beenden1.onClick = [this] { requestClose(); };
  f.Beenden2.onClick = [this] { requestClose(); };
  f.Memo1.onChange = [this] { log_.Memo1Change(); };
  f.Button9.onClick = [this] { log_.Button9Click(); };
  f.Button13.onClick = [this] { log_.Button13Click(); };
  ports_.serial.onReceived = [this](const std::string& chunk) { parser_.ComPort1RxChar(chunk); };
  ports_.serial.onLost = [this](const std::string& reason) { link_.portLost(reason); };
  link_.onCloseRequested = [this] { systemEnd_.underWay() ? systemEnd_.disconnected() : requestClose(); };
  systemEnd_.onEnd = [this] { end(); };
  parser_.werteaus = [this](const std::string& phoneKey) { actions_.werteaus(phoneKey); };
  // Without the link no phone key can be released any more.
  link_.onPortClosed = [this] { actions_.releaseEverything(); };
  // Nor can a release that was cut off or dropped.
  ports_.serial.onDataLost = [this](const std::string&) { actions_.releaseEverything(); };
  // Nor may anything stay down while a box keeps the news of a loss waiting.
  ports_.serial.onLossPending = [this] { actions_.releaseEverything(); };
}

void Program::start() {
  // The port selector lists the system's ports and starts on the first.
  showPorts(form1_.ComComboBox1, ports_.serial, ports_.serial.availablePorts());
  if (!form1_.ComComboBox1.items().empty()) form1_.ComComboBox1.setItemIndex(0);
  // A box of the start (the welcome of a first start) closes at an end
  // asked for meanwhile, which goes ahead once the settings it makes are
  // there to be written.
  starting_ = true;
  lifecycle_.FormCreate();
  form1_.show();
  starting_ = false;
  if (endAfterStart_) systemEnd_.request();
}

// While the system's end waits for the disconnect, the user has nothing
// left to decide.
void Program::requestClose() {
  if (ended_ || systemEnd_.underWay()) return;
  // The system's end may have come while a box of the close was open.
  if (lifecycle_.FormClose() == CloseOutcome::StayOpen || ended_) return;
  end();
}

void Program::requestEnd() {
  if (ended_) return;
  if (!starting_) return systemEnd_.request();
  endAfterStart_ = true;
  ports_.dialogs.dismissAll();
}

void Program::end() {
  ended_ = true;
  link_.stopRetrying();
  actions_.releaseEverything();
  ports_.application.quit();
}

Form* Program::form(std::string_view name) {
  for (Form* f : std::initializer_list<Form*>{&form1_, &form2_, &form3_, &form4_, &form5_, &form6_})
    if (f->name() == name) return f;
  return nullptr;
}

}  // namespace fw
