#include "platform/Timer.h"

#include "platform/TimerService.h"

namespace fw {

Timer::Timer(Form& owner, std::string name, int intervalMs, TimerService& service)
    : Component(owner, std::move(name)), service_(service), interval_(intervalMs) {}

Timer::~Timer() { service_.disarm(*this); }

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_ && interval_ > 0)
    service_.arm(*this, interval_);
  else
    service_.disarm(*this);
  changed();
}

void Timer::setInterval(int intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  if (enabled_) {
    if (interval_ > 0)
      service_.arm(*this, interval_);
    else
      service_.disarm(*this);
  }
  changed();
}

void Timer::tick() {
  if (!enabled_ || interval_ <= 0) return;
  service_.arm(*this, interval_);
  if (onTimer) onTimer();
}

void Timer::describe(PropertyList& out) const {
  out.push_back({"Enabled", Property::Kind::Number, enabled_ ? "1" : "0"});
  out.push_back({"Interval", Property::Kind::Number, std::to_string(interval_)});
}

}  // namespace fw
