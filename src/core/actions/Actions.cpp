#include "actions/Actions.h"

#include "actions/TForm4.h"
#include "actions/TForm5.h"
#include "actions/TForm6.h"
#include "base/Ports.h"
#include "base/TForm1.h"

namespace fw {

Actions::Actions(ActionWindows w, StateFlags& state, const SettingsLines& settings, LogPane& log,
                 const Ports& ports, std::string ownSettingsPath)
    : keys_(w.form1, state, ports.actions.keys),
      mouse_(w.form1, state, ports.actions.pointer),
      volume_(ports.actions.mixer, ports.dialogs),
      winamp_(ports.actions.mediaPlayer),
      power_(w.form6, ports.actions.power, ports.actions.screen),
      clock_(w.form1, w.form5, settings, ports.actions.screen, ports.actions.localTime),
      system_(state, ports.actions.monitor, ports.actions.shell),
      popup_(w.form1, w.form4, settings),
      sounds_(w.form1, state, settings, ports.actions.sound, ports.dialogs),
      longPress_(w.form1, ports.timers, ports.files, log, std::move(ownSettingsPath)),
      dispatcher_({w.form1, state, log, ports.files, ports.tray, ports.actions.sound, ports.dialogs},
                  {keys_, mouse_, volume_, winamp_, power_, clock_, system_, popup_, sounds_, longPress_}) {
  wire(w);
}

void Actions::wire(ActionWindows w) {
  TForm1& f = w.form1;
  keys_.werteaus = [this](const std::string& key) { dispatcher_.repeatTick(key); };
  longPress_.langdrucktimer.onTimer = [this] { dispatcher_.thresholdReached(); };
  f.Timer6.onTimer = [this] { popup_.Timer6Timer(); };
  f.Timer7.onTimer = [this] { sounds_.Timer7Timer(); };
  f.Timer8.onTimer = [this] { keys_.Timer8Timer(); };
  f.Timer9.onTimer = [this] { clock_.Timer9Timer(); };
  f.masterplustimer.onTimer = [this] { volume_.masterplustimerTimer(); };
  f.masterminustimer.onTimer = [this] { volume_.masterminustimerTimer(); };
  f.wpvolup.onTimer = [this] { winamp_.wpvolupTimer(); };
  f.wpvoldown.onTimer = [this] { winamp_.wpvoldownTimer(); };
  for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right})
    mouse_.timerOf(d).onTimer = [this, d] { mouse_.tick(d); };

  w.form4.onShow = [this] { popup_.FormShow(); };
  w.form4.onClick = [this] { popup_.FormClick(); };

  w.form5.onShow = [this] { clock_.FormShow(); };
  w.form5.onHide = [this] { clock_.FormHide(); };
  w.form5.onClick = [this] { clock_.FormClick(); };
  w.form5.Label1.onClick = [this] { clock_.Label1Click(); };
  w.form5.Timer1.onTimer = [this] { clock_.Timer1Timer(); };

  w.form6.onShow = [this] { power_.FormShow(); };
  w.form6.onClick = [this] { power_.FormClick(); };
}

}  // namespace fw
