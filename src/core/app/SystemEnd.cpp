#include "app/SystemEnd.h"

#include "app/Lifecycle.h"
#include "base/LogPane.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "link/LinkController.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"

namespace fw {

SystemEnd::SystemEnd(TForm1& form, StateFlags& state, LinkController& link, Lifecycle& lifecycle, LogPane& log,
                     const Ports& ports)
    : form_(form),
      state_(state),
      link_(link),
      lifecycle_(lifecycle),
      log_(log),
      ports_(ports),
      deadline_(form, "EndTimer", kDisconnectWaitMs, ports.timers) {
  deadline_.onTimer = [this] { noAnswer(); };
}

// A box open now returns once the end has gone ahead; the handler that
// asked goes on as if it had been cancelled.
void SystemEnd::request() {
  if (underWay_) return;
  underWay_ = true;
  log_.appendLog("Fernwink wird vom System beendet.");
  ports_.dialogs.dismissAll();
  link_.stopRetrying();
  if (!ports_.serial.isOpen()) {
    link_.closeForEnd();
    finish();
    return;
  }
  // A disconnect under way, the user's own among them, is the one awaited.
  state_.closeAfterDisconnect = 1;
  if (!disconnecting()) performClick(form_.Button1);
  deadline_.start();
}

bool SystemEnd::disconnecting() const {
  return form_.Timer5.enabled() || state_.awaitOff == 1 || form_.Timer4.enabled();
}

void SystemEnd::noAnswer() {
  log_.appendLog("Keine Antwort vom Handy: der COM-Port wird zum Beenden geschlossen.");
  link_.closeForEnd();
  finish();
}

void SystemEnd::finish() {
  if (finished_) return;
  finished_ = true;
  deadline_.stop();
  lifecycle_.writeFilesWhereTheyCan();
  if (onEnd) onEnd();
}

}  // namespace fw
