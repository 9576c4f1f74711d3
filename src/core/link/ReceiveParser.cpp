#include "link/ReceiveParser.h"

#include <vector>

#include "base/StateFlags.h"
#include "keymap/TForm2.h"
#include "link/KeyLines.h"
#include "link/LinkController.h"
#include "base/LogPane.h"

namespace fw {

ReceiveParser::ReceiveParser(StateFlags& state, LogPane& log, LinkController& link, TForm2& editor)
    : state_(state), log_(log), link_(link), editor_(editor) {}

void ReceiveParser::ComPort1RxChar(const std::string& chunk) {
  log_.appendLog("RX: " + chunk);
  if (state_.awaitOff == 1) {
    log_.appendLog("Empfange reserviertes Signal...starte dw1p..");
    state_.replyOff = chunk;
    link_.dw1p();
    return;
  }
  if (state_.awaitKf1 == 1) {
    log_.appendLog("Empfange reserviertes Signal...");
    state_.replyKf1 = chunk;
    log_.appendLog("Starte aw1p...");
    link_.aw1p();
    return;
  }
  if (state_.awaitV2 == 1) {
    log_.appendLog("Empfange reserviertes Signalv2...");
    state_.replyV2 = chunk;
    log_.appendLog("Starte aw2p...");
    link_.aw2p();
    return;
  }
  if (link_.awaitsCmerAnswer()) {
    link_.cmerAnswer(chunk);
    return;
  }
  std::size_t dropped = 0;
  const std::vector<KeyLine> lines = parseKeyLines(chunk, &dropped);
  for (const KeyLine& line : lines) {
    state_.pressFlag = line.pressFlag;
    handOver(line.phoneKey);
  }
  if (dropped > 0) log_.appendLog("Empfang: " + std::to_string(dropped) + " Zeilen verworfen");
}

// The capture is looked at anew for every key line: the first captured key
// ends it, and the next line of the same chunk is dispatched.
void ReceiveParser::handOver(const std::string& phoneKey) {
  if (state_.phoneKeyCapture == 1) {
    // The key is in Edit1 before Button3's handler runs.
    editor_.Edit1.setText(phoneKey);
    performClick(editor_.Button3);
    return;
  }
  log_.appendLog("auswertung: " + phoneKey);
  // Raised before the dispatcher is called; with no werteaus set, the key is merely logged and the
  // flag stays raised.
  state_.freshPress = 1;
  if (werteaus) werteaus(phoneKey);
}

}  // namespace fw
