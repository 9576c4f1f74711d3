#pragma once
// The serial link to the phone: connect and disconnect requests, the +CMER
// handshake with its fallback and time-outs, the disable command, the
// window's link display and the activation switch.
#include <functional>
#include <string>

#include "base/Ports.h"
#include "link/LinkRetry.h"

namespace fw {

class LogPane;
class SettingsLines;
class TForm1;
struct StateFlags;

class LinkController {
 public:
  LinkController(TForm1& form, StateFlags& state, SettingsLines& settings, LogPane& log,
                 const Ports& ports);

  void Button1Click();
  void VerbindenTrennen1Click();
  void Timer5Timer();
  void connecte();
  void aw1p();
  void aw2p();
  void Timer1Timer();
  void disconnecte();
  void dw1p();
  void Timer2Timer();
  void Timer4Timer();
  void ComComboBox1Change();
  void Label3Click() { activationSwitch(); }
  void Image7Click() { activationSwitch(); }
  void activationSwitch();

  // A device path the user names for the selector (a pty, an rfcomm
  // device the system's list lacks): listed once, selected, stored.
  void choosePortPath(const std::string& path);

  // The device went away while open (the link dropped, the other side hung
  // up): the port is closed and the window shows the closed state; then
  // the same device is tried again until it answers, the user asks for a
  // connect or disconnect, or the program ends.
  void portLost(const std::string& reason);
  void stopRetrying() { retry_.stop(); }
  const LinkRetry& retry() const { return retry_; }

  // Runs whenever the port has been closed, by any path.
  std::function<void()> onPortClosed;
  // A close of the main window, requested at the end of a disconnect that
  // a close asked for.
  std::function<void()> onCloseRequested;

 private:
  void startHandshake(const std::string& port);
  void retryLink();
  void retryLater();
  void closePort();
  void makeInactive();
  void showLinked();
  void showNotLinkedButOpen();
  void showClosedAfterDisconnect();
  void resetCounters();
  bool giveUpAfterFiveBadReplies(std::int32_t count);

  TForm1& form_;
  StateFlags& state_;
  SettingsLines& settings_;
  LogPane& log_;
  Ports ports_;
  std::string openedPort_;
  LinkRetry retry_;
};

}  // namespace fw
