/*
 * Moves the pointer and holds mouse buttons on behalf of phone keys. A step moves one pixel and
 * starts that direction's timer; its ticks then shorten the interval and lengthen the jumps until
 * stopMoving resets both. The speed in StateFlags is shared by the four directions, while each
 * timer keeps its own interval. A button press records its phone key, so that a release can be
 * matched to it.
 */
#include "actions/MouseControl.h"

#include "actions/Rounding.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "platform/Pointer.h"

namespace fw {

MouseControl::MouseControl(TForm1& form, StateFlags& state, Pointer& pointer)
    : form_(form), state_(state), pointer_(pointer) {}

Timer& MouseControl::timerOf(Direction direction) {
  switch (direction) {
    case Direction::Up: return form_.mausup;
    case Direction::Down: return form_.mausdown;
    case Direction::Left: return form_.mausleft;
    case Direction::Right: break;
  }
  return form_.mausright;
}

void MouseControl::moveBy(Direction direction, std::int64_t pixels) {
  const PointerPosition p = pointer_.position();
  switch (direction) {
    case Direction::Up: return pointer_.setPosition(p.x, clampedSum(p.y, -pixels));
    case Direction::Down: return pointer_.setPosition(p.x, clampedSum(p.y, pixels));
    case Direction::Left: return pointer_.setPosition(clampedSum(p.x, -pixels), p.y);
    case Direction::Right: return pointer_.setPosition(clampedSum(p.x, pixels), p.y);
  }
}

void MouseControl::step(Direction direction) {
  moveBy(direction, 1);
  timerOf(direction).start();
}

void MouseControl::tick(Direction direction) {
  Timer& timer = timerOf(direction);
  // From 500 the interval runs 350, 245, 172, 120 and so on down to 1, where it stays, since 0.7
  // rounds back to 1.
  timer.setInterval(seventyPercent(timer.interval()));
  state_.mouseSpeed += state_.mouseSpeed * 0.05;
  // The first tick after a release starts the acceleration.
  if (state_.mouseSpeed == 0.0) state_.mouseSpeed = 2.0;
  state_.mouseSteps = roundHalfEven(state_.mouseSpeed);
  // The first tick moves 1 + 2 = 3 pixels; the sixth, at speed 2.55, rounds to 3 and moves 4. The
  // 64-bit sum cannot overflow even with mouseSteps at the 32-bit maximum.
  moveBy(direction, std::int64_t{1} + state_.mouseSteps);
}

void MouseControl::buttonDown(MouseButton button, const std::string& phoneKey) {
  if (button == MouseButton::Middle) return;
  if (button == MouseButton::Left) {
    pointer_.mouse_event(MOUSEEVENTF_LEFTDOWN);
    state_.leftClickKey = phoneKey;
    state_.leftButtonHeld = 1;
  } else {
    pointer_.mouse_event(MOUSEEVENTF_RIGHTDOWN);
    state_.rightClickKey = phoneKey;
    state_.rightButtonHeld = 1;
  }
}

void MouseControl::buttonUp(MouseButton button) {
  if (button == MouseButton::Middle) return;
  if (button == MouseButton::Left) {
    pointer_.mouse_event(MOUSEEVENTF_LEFTUP);
    state_.leftButtonHeld = 0;
    state_.leftClickKey.clear();
  } else {
    pointer_.mouse_event(MOUSEEVENTF_RIGHTUP);
    state_.rightButtonHeld = 0;
    state_.rightClickKey.clear();
  }
}

void MouseControl::releaseButtons(const std::string& phoneKey) {
  // The two buttons are tested separately because one key may hold both.
  if (state_.leftButtonHeld && state_.leftClickKey == phoneKey) buttonUp(MouseButton::Left);
  if (state_.rightButtonHeld && state_.rightClickKey == phoneKey) buttonUp(MouseButton::Right);
}

void MouseControl::releaseAllButtons() {
  if (state_.leftButtonHeld) buttonUp(MouseButton::Left);
  if (state_.rightButtonHeld) buttonUp(MouseButton::Right);
}

void MouseControl::stopMoving() {
  for (Direction d : {Direction::Left, Direction::Up, Direction::Down, Direction::Right}) timerOf(d).stop();
  state_.mouseSpeed = 0.0;
  state_.mouseSteps = 0;
  // Without this the next hold would begin at the shortened interval.
  for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right})
    timerOf(d).setInterval(kStartIntervalMs);
}

}  // namespace fw
