#pragma once
// Restart and shutdown with the warning window: the first press schedules
// the action in 15 s and shows the warning; the next press of either
// action, or a click on the warning, aborts it.
namespace fw {

class Power;
class Screen;
class TForm6;
enum class PowerAction;

class PowerWarning {
 public:
  static constexpr int kDelaySeconds = 15;

  PowerWarning(TForm6& form6, Power& power, const Screen& screen)
      : form6_(form6), power_(power), screen_(screen) {}

  void toggle(PowerAction action);

  void FormShow();   // spreads the warning over the screen
  void FormClick();  // aborts the pending shutdown

 private:
  TForm6& form6_;
  Power& power_;
  const Screen& screen_;
};

}  // namespace fw
