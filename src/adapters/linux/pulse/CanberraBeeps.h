#pragma once
// The information and error beeps as the desktop's event sounds
// "dialog-information" and "dialog-error" of the sound theme (freedesktop's
// when no other is set), played through libcanberra. A beep is started and
// not waited for.
#include "platform/Sound.h"

struct ca_context;

namespace fw {
class ServiceReporter;
}

namespace fw::pulse {

class CanberraBeeps {
 public:
  explicit CanberraBeeps(ServiceReporter& reporter) : reporter_(reporter) {}
  ~CanberraBeeps();
  CanberraBeeps(const CanberraBeeps&) = delete;
  CanberraBeeps& operator=(const CanberraBeeps&) = delete;

  void play(Beep kind);

 private:
  // Opened on the first beep and again after the sound server went away.
  bool ready();
  void close();

  ServiceReporter& reporter_;
  ca_context* context_ = nullptr;
  bool toldUnavailable_ = false;
};

}  // namespace fw::pulse
