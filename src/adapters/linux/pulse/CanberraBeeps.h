#pragma once
// The information and error beeps as the desktop's event sounds
// "dialog-information" and "dialog-error" of the sound theme (freedesktop's
// when no other is set), played through libcanberra. A beep is started and
// not waited for.
#include <string>

#include "platform/Sound.h"
#include "platform/TellOnce.h"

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
  // The libcanberra result of starting the beep.
  int start(Beep kind);
  // Opened on the first beep and again after the sound server went away.
  bool ready();
  // A new context on that driver (nullptr: libcanberra's choice), opened.
  int openContext(const char* driver);
  void notOpened(const std::string& reason);
  void close();

  ServiceReporter& reporter_;
  ca_context* context_ = nullptr;
  bool opened_ = false;
  TellOnce missing_{reporter_};
};

}  // namespace fw::pulse
