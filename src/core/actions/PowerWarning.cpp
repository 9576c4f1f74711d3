/*
 * Schedules a restart or shutdown and cancels it again. The visibility of the warning window is
 * the only record of a pending action that toggle consults, so scheduling goes with showing and
 * aborting with hiding.
 */
#include "actions/PowerWarning.h"

#include "actions/TForm6.h"
#include "platform/Power.h"
#include "platform/Screen.h"

namespace fw {

namespace {
const char* messageFor(PowerAction action) {
  return action == PowerAction::Restart ? "Rechner wird neu gestartet! Commando vom Fernwink."
                                        : "Rechner wird runtergefahren! Commando vom Fernwink.";
}
}  // namespace

void PowerWarning::toggle(PowerAction action) {
  if (form6_.visible()) {
    power_.abort();
    form6_.hide();
    return;
  }
  power_.schedule(action, kDelaySeconds, messageFor(action));
  form6_.show();
}

void PowerWarning::FormShow() {
  const ScreenSize screen = screen_.size();
  form6_.Left = 0;
  form6_.Top = 0;
  form6_.setClientSize(screen.width, screen.height);
  // One line of a label is as tall as its font.
  const int height1 = screen.width * 37 / 755;
  form6_.Label1.setFontHeight(height1);
  const Place label1{form6_.Label1.place().left, form6_.Label1.place().top, screen.width, height1};
  form6_.Label1.setPlace(label1);
  const int height2 = screen.width * 37 / 1834;
  form6_.Label2.setFontHeight(height2);
  form6_.Label2.setPlace({form6_.Label2.place().left, label1.top + label1.height + 10, screen.width, height2});
}

void PowerWarning::FormClick() {
  power_.abort();
  form6_.hide();
}

}  // namespace fw
