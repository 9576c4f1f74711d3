#pragma once
// The full-screen clock window: shown for the stopsplash time (Timer9 of
// the main window), its text renewed every second by its own Timer1.
namespace fw {

class LocalTime;
class Screen;
class SettingsLines;
class TForm1;
class TForm5;

class FullScreenClock {
 public:
  FullScreenClock(TForm1& form1, TForm5& form5, const SettingsLines& settings, const Screen& screen,
                  const LocalTime& time)
      : form1_(form1), form5_(form5), settings_(settings), screen_(screen), time_(time) {}

  // "FullScreen-Uhrzeit": shows the clock for another full stopsplash time.
  // A stopsplash time that is no decimal integer is an ActionFailure after
  // Timer9 has stopped; the clock does not show.
  void show();
  void Timer9Timer();  // hides the clock

  void FormShow();   // starts Timer1, fills the screen
  void FormHide();   // stops Timer1
  void FormClick();  // hides the clock
  void Label1Click() { FormClick(); }
  void Timer1Timer();  // shows the current time

 private:
  TForm1& form1_;
  TForm5& form5_;
  const SettingsLines& settings_;
  const Screen& screen_;
  const LocalTime& time_;
};

}  // namespace fw
