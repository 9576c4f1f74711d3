#pragma once
// The end the system asks for (a signal, the end of the session). Unlike
// the user's close it cannot be refused: no box may hold it up, a link is
// disconnected first as the automatic disconnect does, the phone's answer
// is awaited for a bounded time only, and config.ini and lastkm.kmap are
// written where they can be.
#include <functional>

#include "base/Ports.h"
#include "platform/Timer.h"

namespace fw {

class Lifecycle;
class LinkController;
class LogPane;
class TForm1;
struct StateFlags;

class SystemEnd {
 public:
  // The longest wait for the disconnect: well within the few seconds a
  // session's end leaves a program.
  static constexpr int kDisconnectWaitMs = 2500;

  SystemEnd(TForm1& form, StateFlags& state, LinkController& link, Lifecycle& lifecycle, LogPane& log,
            const Ports& ports);

  void request();
  bool underWay() const { return underWay_; }
  // The port has been closed at the end of the disconnect, or lost.
  void disconnected() { finish(); }

  // Runs once, when the program may end.
  std::function<void()> onEnd;

 private:
  bool disconnecting() const;
  void noAnswer();
  void finish();

  TForm1& form_;
  StateFlags& state_;
  LinkController& link_;
  Lifecycle& lifecycle_;
  LogPane& log_;
  Ports ports_;
  Timer deadline_;
  bool underWay_ = false;
  bool finished_ = false;
};

}  // namespace fw
