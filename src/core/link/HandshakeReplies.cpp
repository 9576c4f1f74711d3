// The evaluation of the phone's replies to the two enable commands.
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "base/LogPane.h"
#include "link/LinkController.h"
#include "link/EnableCommands.h"
#include "link/ReplyVerdict.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"
#include "platform/Tray.h"
#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr std::int32_t kBadRepliesBeforeGivingUp = 5;

const char* const kNoKeyReporting =
    "Leider kann ihr Handy kein Key-Event-Reporting.\r"
    "Daher funktioniert auch diese Software nicht mit ihrem Handy zusammen.\r\r"
    "Es wäre nett, wenn sie ihren Handytypen dem Entwickler mitteilen."_cp1252;

}  // namespace

// What each enable command's evaluation does with a reply that holds
// neither OK nor ERROR: the same steps, in the words of its command.
struct LinkController::BadReplies {
  std::int32_t& count;
  std::uint8_t& await;
  std::string& reply;
  const char* countLog;  // followed by the count
  const char* giveUpLog;
  const char* giveUpBox;
  const char* keptOpenLog;
  const char* closedLog;
  // The first command tells of the closed port before the tray turns blue,
  // the fallback after it.
  bool closedLogBeforeTray;
};

void LinkController::aw1p() {
  log_.appendLog("aw1p untersucht signal..");
  const ReplyVerdict verdict = replyVerdict(state_.replyKf1);
  log_.appendLog("statussignal ermittelt:");
  switch (verdict) {
    case ReplyVerdict::Ok:
      log_.appendLog("status ok und stoppe timeouttimer");
      state_.awaitKf1 = 0;
      state_.replyKf1.clear();
      handshakeDone();
      return;
    case ReplyVerdict::Error:
      if (rememberedSent_) {
        rememberedRefused();
        return;
      }
      state_.awaitKf1 = 0;
      state_.replyKf1.clear();
      log_.appendLog("status error1");
      log_.appendLog("sende keysender v2..");
      ports_.serial.write(kEnableSecond);
      state_.replyV2.clear();
      resetCounters();
      state_.awaitV2 = 1;
      log_.appendLog("warte auf antwort v2...");
      return;
    case ReplyVerdict::None:
      break;
  }
  badReply({state_.badStatusCount1, state_.awaitKf1, state_.replyKf1, "kein gültiger status #: "_cp1252,
            "kein gültiger status zum 5. mal ; trenne com..."_cp1252,
            "es konnte mehrfach kein gültiger status ermittelt werden"_cp1252,
            "comport NICHT getrennt wegen einstellungen und stoppe timeouttimer.",
            "comport getrennt und stoppe timeouttimer.", true});
}

void LinkController::aw2p() {
  log_.appendLog("aw2p untersucht signal..");
  const ReplyVerdict verdict = replyVerdict(state_.replyV2);
  log_.appendLog("statussignal ermittelt:");
  switch (verdict) {
    case ReplyVerdict::Ok:
      state_.replyV2.clear();
      state_.awaitV2 = 0;
      log_.appendLog("status bei v2 ok");
      handshakeDone();
      return;
    case ReplyVerdict::Error:
      fallbackRefused();
      askAtNextConnect();  // its own lists may hold a command it takes
      return;
    case ReplyVerdict::None:
      break;
  }
  if (badReply({state_.badStatusCount2, state_.awaitV2, state_.replyV2, "kein gültiger status v2 #: "_cp1252,
            "kein gültiger status zum 5. mal V2"_cp1252,
            "es konnte mehrfach kein gültiger status ermittelt werden v2"_cp1252,
            "comport NICHT getrennt wegen einstellungen.", "comport getrennt.", false}))
    askAtNextConnect();
}

// A kept command the phone no longer takes (another phone on the port, a
// changed setting): the handshake starts afresh, with the fixed commands or,
// where they failed last time, with the question for the phone's lists.
void LinkController::rememberedRefused() {
  rememberedSent_ = false;
  rememberedRefused_ = true;
  state_.replyKf1.clear();
  if (toBeAsked(openedPort_)) {
    askCmerLists();
    return;
  }
  log_.appendLog("gemerkte Keyfreigabe abgelehnt; sende Keyfreigabe1...");
  ports_.serial.write(kEnableFirst);
}

// The phone reports keys from now on: the window shows the link and the
// KeyMap becomes active.
void LinkController::handshakeDone() {
  if (rememberedRefused_) cmerMemory_.forget(openedPort_);
  rememberedRefused_ = false;
  showLinked();
  form_.Timer1.stop();
  resetCounters();
  form_.Panel3.setVisible(false);
  activationSwitch();
}

// The phone refused the fallback command too: it cannot report keys.
void LinkController::fallbackRefused() {
  state_.awaitV2 = 0;
  state_.replyV2.clear();
  resetCounters();
  if (state_.optNoDiscon == 1) {
    log_.appendLog("error bei v2 ; comport wird NICHT geschlossen wegen einstellungen.");
    showNotLinkedButOpen();
  } else {
    log_.appendLog("error bei v2 ; comport wird geschlossen...");
    closePort();
    ports_.tray.setIcon(TrayIcon::Blue);
    log_.appendLog("comport geschlossen.");
    form_.ComComboBox1.setEnabled(true);
  }
  form_.Button1.setEnabled(true);
  form_.Timer1.stop();
  form_.Panel3.setVisible(false);
  ports_.dialogs.message(kNoKeyReporting);
}

// Below five bad replies in a row the next chunk is evaluated again; at
// the fifth the handshake gives up.
bool LinkController::badReply(const BadReplies& step) {
  step.count += 1;
  log_.appendLog(step.countLog + toDecimal(step.count));
  if (step.count < kBadRepliesBeforeGivingUp) return false;
  giveUpAfterBadReplies(step);
  return true;
}

void LinkController::giveUpAfterBadReplies(const BadReplies& step) {
  resetCounters();
  log_.appendLog(step.giveUpLog);
  ports_.dialogs.message(step.giveUpBox);
  step.await = 0;
  step.reply.clear();
  if (state_.optNoDiscon == 1) {
    showNotLinkedButOpen();
    log_.appendLog(step.keptOpenLog);
  } else {
    closePort();
    if (step.closedLogBeforeTray) log_.appendLog(step.closedLog);
    ports_.tray.setIcon(TrayIcon::Blue);
    if (!step.closedLogBeforeTray) log_.appendLog(step.closedLog);
    form_.ComComboBox1.setEnabled(true);
  }
  form_.Label2.setCaption({});
  form_.Button1.setEnabled(true);
  form_.Timer1.stop();
  form_.Panel3.setVisible(false);
}

}  // namespace fw
