#pragma once
// The serial link to the phone: connect and disconnect requests, the +CMER
// handshake with its fallback and time-outs, the disable command, the
// window's link display and the activation switch.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/Ports.h"
#include "link/CmerMemory.h"
#include "link/LinkRetry.h"

namespace fw {

class Control;
class LogPane;
class SettingsLines;
class TForm1;
struct StateFlags;

class LinkController {
 public:
  LinkController(TForm1& form, StateFlags& state, SettingsLines& settings, LogPane& log,
                 const Ports& ports, const Environment& env);
  // An open still under way is abandoned.
  ~LinkController();
  LinkController(const LinkController&) = delete;
  LinkController& operator=(const LinkController&) = delete;

  void Button1Click();            // connect or disconnect request: Timer5 carries it out
  void VerbindenTrennen1Click();  // tray menu: the click action of Button1
  void Timer5Timer();             // carries out the pending request
  void connecte();                // opens the port, sends the first enable command
  void aw1p();                    // evaluates the reply to the first enable command
  void aw2p();                    // evaluates the reply to the fallback enable command
  void Timer1Timer();             // handshake time-out
  // Where the fixed commands failed last time, the phone is asked for its
  // own lists.
  bool awaitsCmerAnswer() const { return probe_.step != ProbeStep::None; }
  void cmerAnswer(const std::string& chunk);  // a chunk while that answer is awaited
  void disconnecte();             // sends the disable command
  void dw1p();                    // evaluates the reply to the disable command
  void Timer2Timer();             // no reply to the disable command in time
  void Timer4Timer();             // closes the port at the end of a disconnect
  void ComComboBox1DropDown();    // lists the ports anew as the list opens
  void ComComboBox1Change();      // stores the selected port in settings line 1
  void Label3Click() { activationSwitch(); }
  void Image7Click() { activationSwitch(); }
  void activationSwitch();  // toggles keyMapActive, while the port is open

  // A device path the user names for the selector (a pty, an rfcomm
  // device the system's list lacks): listed once, selected, stored.
  void choosePortPath(const std::string& path);

  // The device went away while open (the link dropped, the other side hung
  // up): the port is closed and the window shows the closed state; then
  // the same device is tried again until it answers, the user asks for a
  // connect or disconnect, or the program ends.
  void portLost(const std::string& reason);
  void stopRetrying() { retry_.stop(); }
  // The program ends now: the link's requests, time-outs and tries stop,
  // an open under way is abandoned and an open port is closed without a
  // word to the phone.
  void closeForEnd();
  const LinkRetry& retry() const { return retry_; }

  // Runs whenever the port has been closed, by any path.
  std::function<void()> onPortClosed;
  // A close of the main window, requested at the end of a disconnect that
  // a close asked for.
  std::function<void()> onCloseRequested;

 private:
  void openPort(const std::string& name, std::function<void(bool, const std::string&)> done);
  void startHandshake(const std::string& port);
  void retryLink();
  void retryLater();
  void closePort();
  void makeInactive();
  void showLinked();
  void showNotLinkedButOpen();
  void showClosedAfterDisconnect();
  void resetCounters();
  struct BadReplies;
  bool badReply(const BadReplies& step);  // whether the handshake gave up
  void giveUpAfterBadReplies(const BadReplies& step);
  void fallbackRefused();
  void timedOut();
  void handshakeDone();
  void rememberedRefused();

  // A phone that failed the fallback command, or stayed silent to the
  // first, leaves its port marked, for this run only: the next connect asks
  // it for its lists instead, once. Bad replies to the first command mark
  // nothing: its next connect goes on as ever, with the count they left.
  void askAtNextConnect();
  bool toBeAsked(const std::string& port) const;
  enum class ProbeStep { None, Asking, Trying };
  // How a failed question gives up: as a refusal when the phone answered
  // without a usable command, as a time-out when it did not answer.
  enum class CmerFailure { Refused, NoAnswer };
  void askCmerLists();
  void tryChosen(const std::string& command);
  void cmerChosenAnswer();
  void cmerFailed(const std::string& why, CmerFailure failure);
  void cmerTimedOut();
  std::string cmerAsked() const;  // the command whose answer is awaited

  TForm1& form_;
  StateFlags& state_;
  SettingsLines& settings_;
  LogPane& log_;
  Ports ports_;
  const PathRules& paths_;
  std::string openedPort_;
  bool opening_ = false;
  bool waitedForOpen_ = false;
  LinkRetry retry_;
  CmerMemory cmerMemory_;
  // The port's kept command went out first; refused, the fixed ones follow
  // and, when one serves, the kept one is dropped.
  bool rememberedSent_ = false;
  bool rememberedRefused_ = false;
  std::set<std::string> portsToAsk_;
  struct {
    ProbeStep step = ProbeStep::None;
    std::string answer;   // the chunks so far
    std::string command;  // the chosen command, without its CR
  } probe_;
};

// Lists `ports` in the selector, each shown as the port names it.
void showPorts(Control& selector, SerialPort& serial, std::vector<std::string> ports);

}  // namespace fw
