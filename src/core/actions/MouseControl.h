#pragma once
// The mouse for KeyMap entries: a one-pixel step and a direction timer
// that moves on faster and faster while the phone key is held, and the
// buttons, each held for the phone key that pressed it.
#include <string>

#include "model/MouseButton.h"

#include "model/MouseButton.h"

namespace fw {

class Pointer;
class TForm1;
class Timer;
struct StateFlags;

enum class Direction { Up, Down, Left, Right };

class MouseControl {
 public:
  static constexpr int kStartIntervalMs = 500;

  MouseControl(TForm1& form, StateFlags& state, Pointer& pointer);

  // One pixel in that direction at once, then its timer runs.
  void step(Direction direction);
  // Left and right; no action presses the middle button.
  void buttonDown(MouseButton button, const std::string& phoneKey);
  // The buttons that `phoneKey` holds go up.
  void releaseButtons(const std::string& phoneKey);
  // Every held button goes up, whichever key holds it.
  void releaseAllButtons();
  // The direction timers stop and the acceleration starts afresh.
  void stopMoving();

  // A tick of the direction timer (mausupTimer ... mausrightTimer).
  void tick(Direction direction);

  Timer& timerOf(Direction direction);

 private:
  void moveBy(Direction direction, std::int64_t pixels);
  void buttonUp(MouseButton button);

  TForm1& form_;
  StateFlags& state_;
  Pointer& pointer_;
};

}  // namespace fw
