// Where both fixed enable commands failed: the phone's own lists, asked
// with AT+CMER=?, the command chosen from them, and the handshake's give-up
// when that does not serve either.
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

// Each step has its own 5000 ms; the bad-reply counters stay as they were,
// so that a give-up leaves them as the handshake always has.
void LinkController::askCmerLists(GiveUp kind) {
  state_.awaitKf1 = 0;
  state_.awaitV2 = 0;
  state_.replyKf1.clear();
  state_.replyV2.clear();
  probe_ = {ProbeStep::Asking, kind, {}, {}};
  log_.appendLog("Frage die unterstützten Einstellungen ab: AT+CMER=?"_cp1252);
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
    if (probe_.answer.size() > kLongestAnswer) cmerFailed("keine lesbare Antwort auf " + cmerAsked());
    return;
  }
  if (probe_.step == ProbeStep::Trying) {
    cmerChosenAnswer();
    return;
  }
  if (verdict == ReplyVerdict::Error) {
    cmerFailed("AT+CMER=? abgelehnt");
    return;
  }
  const auto lists = parseCmerLists(probe_.answer);
  const auto command = lists ? chooseCmer(*lists) : std::nullopt;
  if (!command) {
    cmerFailed(lists ? "keine Tastenmeldung in der Antwort auf AT+CMER=?" : "keine lesbare Antwort auf AT+CMER=?");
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
    cmerFailed(probe_.command + " abgelehnt");
    return;
  }
  const std::string command = probe_.command;
  probe_ = {};
  log_.appendLog(command + " angenommen");
  cmerMemory_.remember(openedPort_, command);
  handshakeDone();
}

void LinkController::cmerTimedOut() {
  cmerFailed("keine Antwort auf " + cmerAsked());
}

std::string LinkController::cmerAsked() const {
  return probe_.step == ProbeStep::Trying ? probe_.command : std::string("AT+CMER=?");
}

// The handshake gives up as it would have without the question; with the
// port closed meanwhile (a disconnect during the question) as at its time-out.
void LinkController::cmerFailed(const std::string& why) {
  const GiveUp kind = ports_.serial.isOpen() ? probe_.giveUp : GiveUp::Timeout;
  probe_ = {};
  log_.appendLog(why);
  // The question is over: no time-out may strike inside the give-up's box.
  form_.Timer1.stop();
  giveUp(kind);
}

}  // namespace fw
