#pragma once
// The whole program: its six windows, its state and the controllers that
// carry its behaviour, wired to each other and to the ports.
#include <memory>
#include <string_view>

#include "actions/Actions.h"
#include "actions/TForm4.h"
#include "actions/TForm5.h"
#include "actions/TForm6.h"
#include "app/Lifecycle.h"
#include "app/SystemEnd.h"
#include "base/Ports.h"
#include "base/SettingsLines.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "keymap/EventEditor.h"
#include "keymap/KeyMapCommands.h"
#include "keymap/ListCommands.h"
#include "keymap/TForm2.h"
#include "link/LinkController.h"
#include "link/ReceiveParser.h"
#include "shell/AboutPanel.h"
#include "base/LogPane.h"
#include "shell/SettingsDialog.h"
#include "shell/TForm3.h"
#include "shell/TrayWindow.h"
#include "shell/UpdateCheck.h"
#include "shell/WideView.h"

namespace fw {

class Program {
 public:
  Program(const Ports& ports, Environment env);
  ~Program();

  // Program start: the main window is created (FormCreate), the other five
  // windows are created hidden, and the main window is shown (FormShow).
  void start();

  // Every request of the user's to close the main window; the program
  // ends when the close goes ahead.
  void requestClose();
  // The system asks the program to end (a signal, the end of the
  // session): it always ends, after a disconnect when linked. Asked during
  // the start, the end follows the start.
  void requestEnd();
  bool ended() const { return ended_; }
  // Told after the start by the program of a system that found its folder
  // cannot be made or written.
  void folderUnwritable(const std::string& reason) { lifecycle_.folderUnwritable(reason); }

  Form* form(std::string_view name);

  TForm1& form1() { return form1_; }
  Actions& actions() { return actions_; }
  StateFlags& state() { return state_; }
  LogPane& log() { return log_; }
  TrayWindow& trayWindow() { return trayWindow_; }
  TForm3& form3() { return form3_; }
  LinkController& link() { return link_; }
  ReceiveParser& parser() { return parser_; }
  const Environment& environment() const { return env_; }

 private:
  void wire();
  void end();

  Ports ports_;
  Environment env_;
  StateFlags state_;
  TForm1 form1_;
  TForm2 form2_;
  TForm3 form3_;
  TForm4 form4_;
  TForm5 form5_;
  TForm6 form6_;
  SettingsLines settings_;
  LogPane log_;
  Lifecycle lifecycle_;
  TrayWindow trayWindow_;
  LinkController link_;
  ReceiveParser parser_;
  KeyMapCommands keyMapCommands_;
  EventEditor eventEditor_;
  ListCommands listCommands_;
  Actions actions_;
  SettingsDialog settingsDialog_;
  WideView wideView_;
  AboutPanel aboutPanel_;
  UpdateCheck updateCheck_;
  SystemEnd systemEnd_;
  bool starting_ = false;
  bool endAfterStart_ = false;
  bool ended_ = false;
};

}  // namespace fw
