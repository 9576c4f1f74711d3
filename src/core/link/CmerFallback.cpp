// A phone whose handshake gave up on the fixed enable commands: at its
// port's next connect it is asked for its own lists with AT+CMER=?, and the
// command chosen from them goes out instead. The give-up itself stays as it
// always was; only the mark it leaves is new.
#include "base/LogPane.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "link/CmerChoice.h"
#include "link/LinkController.h"
#include "link/ReplyVerdict.h"
#include "platform/SerialPort.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr const char* kAskLists = "AT+CMER=?\r";
// An answer this long without OK or ERROR is line noise, not a phone's.
constexpr std::size_t kLongestAnswer = 1024;

}  // namespace

void LinkController::askAtNextConnect() { portsToAsk_.insert(openedPort_); }

bool LinkController::toBeAsked(const std::string& port) const { return portsToAsk_.contains(port); }

// Each step has its own 5000 ms; the bad-reply counters stay as they were.
void LinkController::askCmerLists() {
  state_.awaitKf1 = 0;
  state_.awaitV2 = 0;
  state_.replyKf1.clear();
  state_.replyV2.clear();
  probe_ = {ProbeStep::Asking, {}, {}};
  log_.appendLog("Keine Keyfreigabe beim letzten Verbinden; frage die unterstützten Einstellungen ab: AT+CMER=?"_cp1252);
  ports_.serial.write(kAskLists);
  form_.Timer1.stop();
  form_.Timer1.start();
}

// The chunks are gathered until OK or ERROR: an answer may come in pieces,
// after the echo of the question.
void LinkController::cmerAnswer(const std::string& chunk) {
  probe_.answer += chunk;
  const ReplyVerdict verdict = replyVerdict(probe_.answer);
  if (verdict == ReplyVerdict::None) {
    if (probe_.answer.size() > kLongestAnswer) cmerFailed("keine lesbare Antwort auf " + cmerAsked(), CmerFailure::NoAnswer);
    return;
  }
  if (probe_.step == ProbeStep::Trying) {
    cmerChosenAnswer();
    return;
  }
  if (verdict == ReplyVerdict::Error) {
    cmerFailed("AT+CMER=? abgelehnt", CmerFailure::Refused);
    return;
  }
  const auto lists = parseCmerLists(probe_.answer);
  const auto command = lists ? chooseCmer(*lists) : std::nullopt;
  if (!command) {
    if (lists) cmerFailed("keine Tastenmeldung in der Antwort auf AT+CMER=?", CmerFailure::Refused);
    else cmerFailed("keine lesbare Antwort auf AT+CMER=?", CmerFailure::NoAnswer);
    return;
  }
  tryChosen(*command);
}

void LinkController::tryChosen(const std::string& command) {
  probe_.step = ProbeStep::Trying;
  probe_.answer.clear();
  probe_.command = command;
  log_.appendLog("wähle "_cp1252 + command + " nach AT+CMER=?");
  ports_.serial.write(command + "\r");
  form_.Timer1.stop();
  form_.Timer1.start();
}

void LinkController::cmerChosenAnswer() {
  if (replyVerdict(probe_.answer) == ReplyVerdict::Error) {
    cmerFailed(probe_.command + " abgelehnt", CmerFailure::Refused);
    return;
  }
  const std::string command = probe_.command;
  probe_ = {};
  log_.appendLog(command + " angenommen");
  portsToAsk_.erase(openedPort_);
  cmerMemory_.remember(openedPort_, command);
  handshakeDone();
}

void LinkController::cmerTimedOut() {
  cmerFailed("keine Antwort auf " + cmerAsked(), CmerFailure::NoAnswer);
}

std::string LinkController::cmerAsked() const {
  return probe_.step == ProbeStep::Trying ? probe_.command : std::string("AT+CMER=?");
}

// With the port closed meanwhile (a disconnect during the question)
// it ends as the fixed commands' time-out does then.
void LinkController::cmerFailed(const std::string& why, CmerFailure failure) {
  const bool refused = failure == CmerFailure::Refused && ports_.serial.isOpen();
  probe_ = {};
  portsToAsk_.erase(openedPort_);  // asked once: the next connect is the standard one
  log_.appendLog(why);
  // The question is over: no time-out may strike inside the give-up's box.
  form_.Timer1.stop();
  if (refused) fallbackRefused();
  else timedOut();
}

}  // namespace fw
