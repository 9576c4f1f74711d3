#pragma once
// After a lost link (not a disconnect the user asked for) the same device is
// tried again: the first try soon, then with a pause that grows up to a
// bound, for as long as the device cannot be opened. The user's own connect
// or disconnect, and the program's end, stop the tries.
#include <functional>
#include <string>

#include "platform/Timer.h"

namespace fw {

class Form;
class TimerService;

class LinkRetry {
 public:
  LinkRetry(Form& owner, TimerService& timers);

  // Starts the tries for `port`, from the first.
  void begin(std::string port);
  // The try that has just failed to open the device is followed by the next.
  void again();
  void stop();

  bool pending() const { return timer_.enabled(); }
  const std::string& port() const { return port_; }
  // The number of the try that runs, or that comes next.
  int attempt() const { return attempt_; }
  int delayMs() const { return timer_.interval(); }

  std::function<void()> onTry;

 private:
  void schedule();

  Timer timer_;
  std::string port_;
  int attempt_ = 0;
};

// The pause before try `attempt` (1, 2, ...): 1 s, 2 s, 4 s ... up to 30 s.
int retryDelayMs(int attempt);

}  // namespace fw
