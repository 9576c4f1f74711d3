#pragma once
#include "platform/Power.h"

namespace fw::fake {

class Transcript;

// Records `power restart|shutdown SECONDS "MESSAGE"` and `power abort`.
class RecordingPower : public Power {
 public:
  explicit RecordingPower(Transcript& transcript) : transcript_(transcript) {}
  void schedule(PowerAction action, int seconds, std::string_view message) override;
  void abort() override;

 private:
  Transcript& transcript_;
};

}  // namespace fw::fake
