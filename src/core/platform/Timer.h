#pragma once
// A timer of a window, with the toolkit's semantics: enabling a running timer
// or setting the interval it already has changes nothing; another interval on
// a running timer restarts its count; interval 0 (or less) never fires.
#include <functional>
#include <string>

#include "model/Component.h"

namespace fw {

class TimerService;

class Timer : public Component {
 public:
  Timer(Form& owner, std::string name, int intervalMs, TimerService& service);
  ~Timer() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  void start() { setEnabled(true); }
  void stop() { setEnabled(false); }
  int interval() const { return interval_; }
  void setInterval(int intervalMs);

  std::function<void()> onTimer;

  // Called by the service when the count has run out. The timer counts
  // anew before its handler runs, so the handler may stop or change it.
  void tick();

  void describe(PropertyList& out) const override;

 private:
  TimerService& service_;
  int interval_;
  bool enabled_ = false;
};

}  // namespace fw
